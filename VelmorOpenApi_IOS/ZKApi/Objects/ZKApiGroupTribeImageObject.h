#pragma once
// A picture shared to a group tribe: the tribe id (decimal) and name.
#include "ZKApi/Objects/ZKApiImageObject.h"

class ZKApiGroupTribeImageObject : public ZKApiImageObject {
public:
    std::optional<std::string> bid{};
    std::optional<std::string> bname{};
};
