#pragma once
// Bytes with a preview picture: the base of images and files.
#include "core/Bytes.h"
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiExtendObject : public ZKApiObject {
public:
    // Also makes the image, file and group-tribe image objects.
    template <class T = ZKApiExtendObject>
    static Ref<T> objectWithData(std::optional<Bytes> data, std::optional<Bytes> previewImageData,
                                 std::optional<std::string> title, std::optional<std::string> description,
                                 std::optional<std::vector<Bytes>> imageDataArray = std::nullopt) {
        auto object = New<T>();
        object->data = std::move(data);
        object->previewImageData = std::move(previewImageData);
        object->title = std::move(title);
        object->description = std::move(description);
        object->imageDataArray = std::move(imageDataArray);
        return object;
    }
    std::optional<Bytes> data{};
    std::optional<Bytes> previewImageData{};
    std::optional<std::vector<Bytes>> imageDataArray{};
};
