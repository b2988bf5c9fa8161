/*
 * Holds the address of a picture, not its bytes, with an optional title and description. It
 * derives straight from ZKApiObject and not from the link class, so ZKApiObjectCoderImpl archives
 * it as a plain "ZKApiObject" without the address.
 */
#pragma once
// A picture on the web, by its address.
#include "foundation/NSURL.h"
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiWebImageObject : public ZKApiObject {
public:
    static Ref<ZKApiWebImageObject> objectWithPreviewImageURL(std::optional<NSURL> previewImageURL,
                                                              std::optional<std::string> title,
                                                              std::optional<std::string> description) {
        auto object = New<ZKApiWebImageObject>();
        object->previewImageURL = std::move(previewImageURL);
        object->title = std::move(title);
        object->description = std::move(description);
        return object;
    }
    std::optional<NSURL> previewImageURL{};
};
