#pragma once
// Told when the mode switch of the map detail page changes its index.
#include <cstdint>

class OVGameRaidSegment;

class OVGameRaidSegmentDelegate {
public:
    virtual ~OVGameRaidSegmentDelegate() = default;
    virtual void segmentDidSelectIndex(OVGameRaidSegment& /*segment*/, std::int64_t /*index*/) {}
};
