#pragma once
// The host's game user: id, world and level.
#include "analytics/PXOQSAEvent.h"

class PXOQSAGameUserEvent : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypeGameUser; }
    void encode(Value& object) const override;

    std::optional<std::string> uid;
    std::optional<std::string> world;
    std::optional<std::string> level;
};
