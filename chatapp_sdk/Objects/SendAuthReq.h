#pragma once
// The app asks the chat app to sign the user in; `state` comes back unchanged.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class SendAuthReq : public BaseReq {
public:
    std::optional<std::string> scope{};
    std::optional<std::string> state{};
};
