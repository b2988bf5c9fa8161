#pragma once
// The sign-in answer: `code` only when the sign-in succeeded.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseResp.h"

class SendAuthResp : public BaseResp {
public:
    std::optional<std::string> code{};
    std::optional<std::string> state{};
    std::optional<std::string> lang{};
    std::optional<std::string> country{};
};
