/*
 * Holds the number to chat with as a string; the factory checks nothing, so a missing number stays
 * nullopt.
 */
#pragma once
// A chat with an IM number.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiWPAObject : public ZKApiObject {
public:
    static Ref<ZKApiWPAObject> objectWithUin(std::optional<std::string> uin) {
        auto object = New<ZKApiWPAObject>();
        object->uin = std::move(uin);
        return object;
    }
    std::optional<std::string> uin{};
};
