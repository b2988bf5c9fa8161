#pragma once
// A request to add a friend by open id.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiAddFriendObject : public ZKApiObject {
public:
    static Ref<ZKApiAddFriendObject> objecWithOpenID(std::optional<std::string> openID) {
        auto object = New<ZKApiAddFriendObject>();
        object->openID = std::move(openID);
        return object;
    }
    std::optional<std::string> openID{};
    std::optional<std::string> subID{};
    std::optional<std::string> remark{};
};
