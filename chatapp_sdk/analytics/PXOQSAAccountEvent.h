#pragma once
// The host's account report; the same type code as the addition event.
#include "analytics/PXOQSAEvent.h"

class PXOQSAAccountEvent : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypeAddition; }
    void encode(Value& object) const override;
};
