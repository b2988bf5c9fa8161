#pragma once
// Opens a business account's web view in the chat app.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class JumpToBizWebviewReq : public BaseReq {
public:
    std::int32_t webType = 0;
    std::optional<std::string> tousrname{};
    std::optional<std::string> extMsg{};
};
