/*
 * Holds a list of pictures as bytes, with the title from the base class and no description set by
 * the factory. A missing list differs from an empty one: ZKApiObjectCoderImpl writes
 * "image_data_list" only when the list is there.
 */
#pragma once
// Pictures for the social space.
#include "core/Bytes.h"
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiImageArrayForLumioObject : public ZKApiObject {
public:
    static Ref<ZKApiImageArrayForLumioObject> objectWithimageDataArray(std::optional<std::vector<Bytes>> images,
                                                                       std::optional<std::string> title) {
        auto object = New<ZKApiImageArrayForLumioObject>();
        object->imageDataArray = std::move(images);
        object->title = std::move(title);
        return object;
    }
    std::optional<std::vector<Bytes>> imageDataArray{};
};
