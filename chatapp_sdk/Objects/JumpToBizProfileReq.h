#pragma once
// Opens a business account's profile in the chat app.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class JumpToBizProfileReq : public BaseReq {
public:
    std::optional<std::string> username{};
    std::optional<std::string> extMsg{};
    std::int32_t profileType = 0;
};
