/*
 * Carries extMsg, which AppCommunicateData packs and reads as "messageExt" under command 2050.
 */
#pragma once
// The chat-room creation answer.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseResp.h"

class CreateChatRoomResp : public BaseResp {
public:
    std::optional<std::string> extMsg{};
};
