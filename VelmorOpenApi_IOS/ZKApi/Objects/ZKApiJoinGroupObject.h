/*
 * Holds the group number and key for joining a group, both taken unchecked by the factories.
 */
#pragma once
// Joining a group by number and key.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiJoinGroupObject : public ZKApiObject {
public:
    static Ref<ZKApiJoinGroupObject> objectWithGroupInfo(std::optional<std::string> groupUin,
                                                         std::optional<std::string> groupKey) {
        auto object = New<ZKApiJoinGroupObject>();
        object->groupUin = std::move(groupUin);
        object->groupKey = std::move(groupKey);
        return object;
    }
    // Leaves groupUin present rather than nullopt, so a has-value test on it does not tell that
    // the caller gave no number.
    static Ref<ZKApiJoinGroupObject> objectWithGroupKey(std::optional<std::string> groupKey) {
        return objectWithGroupInfo(std::string(), std::move(groupKey));
    }
    std::optional<std::string> groupUin{};
    std::optional<std::string> groupKey{};
};
