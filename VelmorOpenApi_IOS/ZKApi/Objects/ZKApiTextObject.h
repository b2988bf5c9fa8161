/*
 * Holds the text to share; the factory sets only that and leaves title and description empty.
 */
#pragma once
// A text share.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiTextObject : public ZKApiObject {
public:
    static Ref<ZKApiTextObject> objectWithText(std::optional<std::string> text) {
        auto object = New<ZKApiTextObject>();
        object->text = std::move(text);
        return object;
    }
    std::optional<std::string> text{};
};
