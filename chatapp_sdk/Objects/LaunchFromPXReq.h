#pragma once
// The chat app launches this app with a message.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"
#include "Objects/PXMediaMessage.h"

class LaunchFromPXReq : public BaseReq {
public:
    Ref<PXMediaMessage> message{};
    std::optional<std::string> lang{};
    std::optional<std::string> country{};
};
