#pragma once
// The chat app asks this app for content.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class GetMessageFromPXReq : public BaseReq {
public:
    std::optional<std::string> lang{};
    std::optional<std::string> country{};
};
