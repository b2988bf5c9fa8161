#pragma once
// A video for the social space, by the address of its asset.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiVideoForLumioObject : public ZKApiObject {
public:
    static Ref<ZKApiVideoForLumioObject> objectWithAssetURL(std::optional<std::string> assetURL,
                                                            std::optional<std::string> title) {
        auto object = New<ZKApiVideoForLumioObject>();
        object->assetURL = std::move(assetURL);
        object->title = std::move(title);
        return object;
    }
    std::optional<std::string> assetURL{};
};
