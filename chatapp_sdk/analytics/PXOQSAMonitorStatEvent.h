#pragma once
// The timing of one call of an interface.
#include "analytics/PXOQSAAppMonitorStat.h"
#include "analytics/PXOQSAEvent.h"

class PXOQSAMonitorStatEvent : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypeMonitorStat; }
    void encode(Value& object) const override;

    // Encoding turns a sampling of 0 into 1 in the statistic itself.
    mutable std::optional<PXOQSAAppMonitorStat> stat;
};
