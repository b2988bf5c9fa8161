#pragma once
// Laid-out content: texts and pictures with a preview.
#include "core/Bytes.h"
#include <vector>
#include "ZKApi/Objects/ZKApiObject.h"
#include "core/ValueFwd.h"

class ZKApiCommonContentObject : public ZKApiObject {
public:
    static Ref<ZKApiCommonContentObject> objectWithLayoutType(std::int32_t layoutType,
                                                              std::optional<std::vector<std::string>> textArray,
                                                              std::optional<std::vector<Bytes>> pictureArray,
                                                              std::optional<Bytes> previewImageData);
    // Null when the dictionary has neither "textArray" nor "pictureArray".
    static Ref<ZKApiCommonContentObject> objectWithDictionary(const Value& dictionary);
    // "textArray", "pictureArray", "layoutType", "previewimageData"; absent values left out.
    Value toDictionary() const;
    std::uint32_t layoutType{};
    std::optional<Bytes> previewImageData{};
    std::optional<std::vector<std::string>> textArray{};
    std::optional<std::vector<Bytes>> pictureDataArray{};
};
