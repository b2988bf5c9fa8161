#pragma once
// A request between the app and the chat app. `type` is a spare tag the library never
// sets or reads; `openID` is the user's id for this app in the chat app.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class BaseReq : public NSObject {
public:
    std::int32_t type = 0;
    std::optional<std::string> openID{};
};
