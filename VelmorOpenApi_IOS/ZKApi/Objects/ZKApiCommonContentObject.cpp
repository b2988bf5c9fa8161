/*
 * Builds laid-out content objects from separate values or from a dictionary, and turns them back
 * into a dictionary. Both directions use the same four keys, and pictures and the preview cross as
 * property-list data values. An object with neither texts nor pictures can be written, but its
 * dictionary reads back as null. The inherited title, description and cflag are not carried.
 */
#include "ZKApi/Objects/ZKApiCommonContentObject.h"

#include "core/Value.h"
#include "foundation/IntegerPart.h"
#include "storage/PropertyList.h"

Ref<ZKApiCommonContentObject> ZKApiCommonContentObject::objectWithLayoutType(
    std::int32_t layoutType, std::optional<std::vector<std::string>> textArray,
    std::optional<std::vector<Bytes>> pictureArray, std::optional<Bytes> previewImageData) {
    auto object = New<ZKApiCommonContentObject>();
    // Held unsigned, so a negative layout keeps its 32 bits: -1 is stored as 4294967295, and
    // toDictionary turns it back into -1.
    object->layoutType = static_cast<std::uint32_t>(layoutType);
    object->textArray = std::move(textArray);
    object->pictureDataArray = std::move(pictureArray);
    object->previewImageData = std::move(previewImageData);
    return object;
}

Ref<ZKApiCommonContentObject> ZKApiCommonContentObject::objectWithDictionary(const Value& dictionary) {
    // One of the two keys is enough, whatever its value: a "textArray" that is not an array passes
    // here but leaves the textArray field nullopt.
    if (!dictionary.is_object() || (!dictionary.contains("textArray") && !dictionary.contains("pictureArray"))) {
        return nullptr;
    }
    auto object = New<ZKApiCommonContentObject>();
    auto texts = dictionary.find("textArray");
    if (texts != dictionary.end() && texts->is_array()) {
        // Made before the entries are looked at, so an empty array stays an empty list and not a
        // missing one. Entries that are not strings are dropped and later ones move up: "a", 5,
        // "b" gives "a", "b".
        object->textArray.emplace();
        for (const auto& text : *texts) {
            if (text.is_string()) object->textArray->push_back(text.get<std::string>());
        }
    }
    auto pictures = dictionary.find("pictureArray");
    if (pictures != dictionary.end() && pictures->is_array()) {
        object->pictureDataArray.emplace();
        for (const auto& picture : *pictures) {
            if (auto bytes = PropertyList::dataBytes(picture)) object->pictureDataArray->push_back(std::move(*bytes));
        }
    }
    auto layout = dictionary.find("layoutType");
    // Written as a signed 32-bit number; one outside that range is left out.
    if (layout != dictionary.end() && layout->is_number()) {
        if (const auto type = num::integerPartOf<std::int32_t>(layout->get<double>())) {
            object->layoutType = static_cast<std::uint32_t>(*type);
        }
    }
    auto preview = dictionary.find("previewimageData");
    if (preview != dictionary.end()) object->previewImageData = PropertyList::dataBytes(*preview);
    return object;
}

Value ZKApiCommonContentObject::toDictionary() const {
    Value dictionary = Value::object();
    if (textArray) dictionary["textArray"] = *textArray;
    if (pictureDataArray) {
        Value pictures = Value::array();
        for (const auto& picture : *pictureDataArray) pictures.push_back(PropertyList::dataValue(picture));
        dictionary["pictureArray"] = std::move(pictures);
    }
    // Written even when it is 0, and as a signed number because the reader accepts only the signed
    // 32-bit range.
    dictionary["layoutType"] = static_cast<std::int32_t>(layoutType);
    if (previewImageData) dictionary["previewimageData"] = PropertyList::dataValue(*previewImageData);
    return dictionary;
}
