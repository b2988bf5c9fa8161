/*
 * Carries the four values of a request to bind a game consortium to a group, each of which may be
 * missing. The factory moves them in unchecked and leaves the base class's title, description and
 * cflag at their defaults.
 */
#pragma once
// Binding a game consortium to a group.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiGameConsortiumBindingGroupObject : public ZKApiObject {
public:
    static Ref<ZKApiGameConsortiumBindingGroupObject> objectWithGameConsortium(
        std::optional<std::string> signature, std::optional<std::string> unionid, std::optional<std::string> zoneID,
        std::optional<std::string> appDisplayName) {
        auto object = New<ZKApiGameConsortiumBindingGroupObject>();
        object->signature = std::move(signature);
        object->unionid = std::move(unionid);
        object->zoneID = std::move(zoneID);
        object->appDisplayName = std::move(appDisplayName);
        return object;
    }
    std::optional<std::string> signature{};
    std::optional<std::string> unionid{};
    std::optional<std::string> zoneID{};
    std::optional<std::string> appDisplayName{};
};
