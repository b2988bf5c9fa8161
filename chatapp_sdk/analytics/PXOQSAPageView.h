#pragma once
// A page shown for a while; "rf" names the page before it.
#include "analytics/PXOQSAEvent.h"

class PXOQSAPageView : public PXOQSAEvent {
public:
    std::int32_t getType() const override { return kTypePageView; }
    void encode(Value& object) const override;

    std::uint32_t duration = 0;
    std::optional<std::string> page;
    std::optional<std::string> refer;
};
