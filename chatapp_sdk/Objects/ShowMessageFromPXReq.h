#pragma once
// The chat app has this app show a message.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"
#include "Objects/PXMediaMessage.h"

class ShowMessageFromPXReq : public BaseReq {
public:
    Ref<PXMediaMessage> message{};
    std::optional<std::string> lang{};
    std::optional<std::string> country{};
};
