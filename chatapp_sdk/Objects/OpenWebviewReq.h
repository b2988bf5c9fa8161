#pragma once
// Opens a page in the chat app's web view.
#include <cstdint>
#include <optional>
#include <string>

#include "Objects/BaseReq.h"

class OpenWebviewReq : public BaseReq {
public:
    std::optional<std::string> url{};
};
