#pragma once
// The start of a session, with the device's environment and the versions of the remote configuration held.
#include "analytics/PXOQSAEvent.h"

class PXOQSASessionEnv : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypeSessionEnv; }
    void encode(Value& object) const override;
};
