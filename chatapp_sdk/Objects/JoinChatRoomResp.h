#pragma once
// The chat-room join answer.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseResp.h"

class JoinChatRoomResp : public BaseResp {
public:
    std::optional<std::string> extMsg{};
};
