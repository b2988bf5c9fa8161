#pragma once
// The user's IM account number, once per process and with every new session.
#include "analytics/PXOQSAEvent.h"

class PXOQSAAdditionEvent : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypeAddition; }
    void encode(Value& object) const override;
};
