#pragma once
// Creates a chat room for a group.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class CreateChatRoomReq : public BaseReq {
public:
    std::optional<std::string> groupId{};
    std::optional<std::string> chatRoomName{};
    std::optional<std::string> chatRoomNickName{};
    std::optional<std::string> extMsg{};
};
