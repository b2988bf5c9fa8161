#pragma once
// The chat app's answer to a shared message.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseResp.h"

class SendMessageToPXResp : public BaseResp {
public:
    std::optional<std::string> lang{};
    std::optional<std::string> country{};
};
