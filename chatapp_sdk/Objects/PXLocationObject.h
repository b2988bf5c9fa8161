#pragma once
// A position (kind 14); -1000 means none. It only arrives from the chat app.
#include <cstdint>

#include "Objects/PXMediaObject.h"

class PXLocationObject : public PXMediaObject {
public:
    static constexpr std::uint64_t kKind = 14;
    static Ref<PXLocationObject> object() { return New<PXLocationObject>(); }
    std::uint64_t kind() const override { return kKind; }
    double lng = -1000.0;
    double lat = -1000.0;
};
