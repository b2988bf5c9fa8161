#pragma once
// An answer between the app and the IM app: its type (0 show, 1 get, 2 send)
// and the result code as text, its description and extra information.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class ZKBaseResp : public NSObject {
public:
    std::int32_t type = 0;
    std::optional<std::string> result;
    std::optional<std::string> errorDescription;
    std::optional<std::string> extendInfo;
};
