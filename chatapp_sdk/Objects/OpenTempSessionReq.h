#pragma once
// Opens a temporary chat session in the chat app.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class OpenTempSessionReq : public BaseReq {
public:
    std::optional<std::string> username{};
    std::optional<std::string> sessionFrom{};
};
