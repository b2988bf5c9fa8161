/*
 * Holds three optional texts beside BaseReq's openID; each stays absent until a caller sets it.
 */
#pragma once
// Joins a group's chat room.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class JoinChatRoomReq : public BaseReq {
public:
    std::optional<std::string> groupId{};
    std::optional<std::string> chatRoomNickName{};
    std::optional<std::string> extMsg{};
};
