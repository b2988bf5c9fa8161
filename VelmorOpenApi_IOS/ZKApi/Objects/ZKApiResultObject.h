#pragma once
// The outcome of a share as the IM app answers it.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiResultObject : public ZKApiObject {
public:
    std::optional<std::string> error{};
    std::optional<std::string> errorDescription{};
    std::optional<std::string> extendInfo{};
};
