#pragma once
// An answer between the chat app and the app: `errCode` 0 on success (the reply
// handlers set it), `errStr` the reply's message text, `type` a spare tag.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class BaseResp : public NSObject {
public:
    std::int32_t errCode = 0;
    std::optional<std::string> errStr{};
    std::int32_t type = 0;
};
