#pragma once
// This app's content for the chat app's request: `bText` chooses `text` or `message`.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseResp.h"
#include "Objects/PXMediaMessage.h"

class GetMessageFromPXResp : public BaseResp {
public:
    std::optional<std::string> text{};
    Ref<PXMediaMessage> message{};
    bool bText = false;
};
