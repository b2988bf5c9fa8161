#pragma once
// A custom event of the host: an id with a list or a dictionary of values, timed or not.
#include "analytics/PXOQSAEvent.h"
#include "core/Value.h"

class PXOQSACustomEvent : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypeCustom; }
    void encode(Value& object) const override;

    std::string eventID;
    std::optional<Value> args;  // a list
    std::optional<Value> kvs;   // a dictionary with text keys
    std::uint32_t duration = 0;
};
