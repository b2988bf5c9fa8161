/*
 * Holds the id of the group to chat with; the factory checks nothing, so a missing id stays
 * nullopt.
 */
#pragma once
// A chat with a group.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiGroupChatObject : public ZKApiObject {
public:
    static Ref<ZKApiGroupChatObject> objectWithGroup(std::optional<std::string> groupID) {
        auto object = New<ZKApiGroupChatObject>();
        object->groupID = std::move(groupID);
        return object;
    }
    std::optional<std::string> groupID{};
};
