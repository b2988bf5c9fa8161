#pragma once
// The app shares content: `bText` sends `text` alone, otherwise `message`; `scene`
// picks the destination inside the chat app and travels unchanged.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"
#include "Objects/PXMediaMessage.h"

class SendMessageToPXReq : public BaseReq {
public:
    std::optional<std::string> text{};
    Ref<PXMediaMessage> message{};
    bool bText = false;
    std::int32_t scene = 0;
};
