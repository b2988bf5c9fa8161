#pragma once
// A stretch of time the app was active.
#include "analytics/PXOQSAEvent.h"

class PXOQSAActiveEvent : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypeActive; }
    void encode(Value& object) const override;

    std::uint32_t duration = 0;
};
