/*
 * Turns a share object into archive bytes and back by wrapping it in a small coder object. On
 * writing, zkCoderObjectType picks a type name, and the object's class picks the keys that follow.
 * On reading, that name picks a factory from a fixed table, and the new object's class picks the
 * keys to read. The type names, the factory table and the two chains of casts must therefore stay
 * in step. The control flags in cflag are not part of the archive.
 */
#include "ZKApi/Objects/ZKApiObjectCoderImpl.h"

#include <functional>
#include <map>

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "storage/NSCoder.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/PropertyList.h"
#include "ZKApi/Objects/ZKApiAudioObject.h"
#include "ZKApi/Objects/ZKApiImageArrayForLumioObject.h"
#include "ZKApi/Objects/ZKApiImageObject.h"
#include "ZKApi/Objects/ZKApiNewsObject.h"
#include "ZKApi/Objects/ZKApiResultObject.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/Objects/ZKApiVideoForLumioObject.h"
#include "ZKApi/Objects/ZKApiVideoObject.h"

OV_REGISTER_CLASS(ZKApiObjectCoderImpl);

namespace {

// A missing value writes no key, while an empty string is written, so the two stay distinct when
// zkCoderString reads them back.
void zkCoderEncodeString(NSCoder& coder, const char* key, const std::optional<std::string>& value) {
    if (value) coder.encodeString(key, *value);
}

void zkCoderEncodeData(NSCoder& coder, const char* key, const std::optional<Bytes>& value) {
    if (value) coder.encodeValue(key, PropertyList::dataValue(*value));
}

// Looks at the raw value first, so a number or other non-string under the key counts as missing
// instead of being converted.
std::optional<std::string> zkCoderString(NSCoder& coder, const char* key) {
    const Value value = coder.decodeValueForKey(key);
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

std::optional<Bytes> zkCoderData(NSCoder& coder, const char* key) {
    return PropertyList::dataBytes(coder.decodeValueForKey(key));
}

// The names a message archive may carry, and the object each makes.
const std::map<std::string, std::function<Ref<ZKApiObject>()>>& zkCoderFactories() {
    // Built on the first call and kept. It must hold each name zkCoderObjectType can return; a
    // name missing here would be written without complaint and then read back as a null object.
    static const std::map<std::string, std::function<Ref<ZKApiObject>()>> factories{
        {"ZKApiTextObject", [] { return New<ZKApiTextObject>(); }},
        {"ZKApiImageObject", [] { return New<ZKApiImageObject>(); }},
        {"ZKApiImageArrayForLumioObject", [] { return New<ZKApiImageArrayForLumioObject>(); }},
        {"ZKApiVideoForLumioObject", [] { return New<ZKApiVideoForLumioObject>(); }},
        {"ZKApiExtendObject", [] { return New<ZKApiExtendObject>(); }},
        {"ZKApiAudioObject", [] { return New<ZKApiAudioObject>(); }},
        {"ZKApiVideoObject", [] { return New<ZKApiVideoObject>(); }},
        {"ZKApiNewsObject", [] { return New<ZKApiNewsObject>(); }},
        {"ZKApiURLObject", [] { return New<ZKApiURLObject>(); }},
        {"ZKApiResultObject", [] { return New<ZKApiResultObject>(); }},
        {"ZKApiObject", [] { return New<ZKApiObject>(); }},
    };
    return factories;
}

// The order matters: subclasses come before their bases, so image is tested before extend, and
// audio, video and news before the plain link. With extend first, an image would be archived as
// "ZKApiExtendObject" and lose its class on reading. A class without a line of its own takes its
// nearest listed base: a ZKApiGroupTribeImageObject is written as "ZKApiImageObject", and a
// ZKApiPayObject as "ZKApiObject", without the fields they add.
std::string zkCoderObjectType(const Ref<ZKApiObject>& object) {
    if (isKindOf<ZKApiTextObject>(object)) return "ZKApiTextObject";
    if (isKindOf<ZKApiImageObject>(object)) return "ZKApiImageObject";
    if (isKindOf<ZKApiImageArrayForLumioObject>(object)) return "ZKApiImageArrayForLumioObject";
    if (isKindOf<ZKApiVideoForLumioObject>(object)) return "ZKApiVideoForLumioObject";
    if (isKindOf<ZKApiExtendObject>(object)) return "ZKApiExtendObject";
    if (isKindOf<ZKApiAudioObject>(object)) return "ZKApiAudioObject";
    if (isKindOf<ZKApiVideoObject>(object)) return "ZKApiVideoObject";
    if (isKindOf<ZKApiNewsObject>(object)) return "ZKApiNewsObject";
    if (isKindOf<ZKApiURLObject>(object)) return "ZKApiURLObject";
    if (isKindOf<ZKApiResultObject>(object)) return "ZKApiResultObject";
    return "ZKApiObject";
}

}  // namespace

// Share objects do not implement NSCoding themselves, so a coder object holding the share object
// is archived as the root in their place.
Bytes ZKApiObjectCoderImpl::archive(const Ref<ZKApiObject>& object) {
    auto coder = New<ZKApiObjectCoderImpl>();
    coder->obj = object;
    return NSKeyedArchiver::archivedDataWithRootObject(coder);
}

// Null has two causes: the bytes do not hold a ZKApiObjectCoderImpl, or they do but it made no
// object.
Ref<ZKApiObject> ZKApiObjectCoderImpl::unarchive(const Bytes& data) {
    auto coder = NSKeyedUnarchiver::unarchivedObjectOfClasses<ZKApiObjectCoderImpl>({"ZKApiObjectCoderImpl"}, data);
    return coder ? coder->obj : nullptr;
}

void ZKApiObjectCoderImpl::encodeWithCoder(NSCoder& coder) const {
    // A null object writes no keys, not even "objectType", so the archive carries no type from
    // which to make one.
    if (!obj) return;
    const std::string type = zkCoderObjectType(obj);
    coder.encodeString("objectType", type);
    coder.encodeInteger("ApiVersion", 1);
    zkCoderEncodeString(coder, "title", obj->title);
    // These two kinds never write a description, even when one is set. The reader asks for the key
    // for each type and leaves the field nullopt when it finds no string.
    if (type != "ZKApiImageArrayForLumioObject" && type != "ZKApiVideoForLumioObject") {
        zkCoderEncodeString(coder, "description", obj->description);
    }
    // One branch serves a whole family: images go through the extend branch, and audio, video and
    // news through the link branch. The classes tested here all derive directly from ZKApiObject,
    // so an object matches at most one branch and their order is free, unlike in
    // zkCoderObjectType.
    if (auto text = std::dynamic_pointer_cast<ZKApiTextObject>(obj)) {
        zkCoderEncodeString(coder, "text", text->text);
    } else if (auto extend = std::dynamic_pointer_cast<ZKApiExtendObject>(obj)) {
        zkCoderEncodeData(coder, "data", extend->data);
        zkCoderEncodeData(coder, "previewImageData", extend->previewImageData);
    } else if (auto list = std::dynamic_pointer_cast<ZKApiImageArrayForLumioObject>(obj)) {
        // An empty list is written as an empty array, and a missing one writes no key, so the
        // reader can keep the two apart.
        if (list->imageDataArray) {
            Value images = Value::array();
            for (const auto& image : *list->imageDataArray) images.push_back(PropertyList::dataValue(image));
            coder.encodeValue("image_data_list", images);
        }
    } else if (auto video = std::dynamic_pointer_cast<ZKApiVideoForLumioObject>(obj)) {
        zkCoderEncodeString(coder, "assetURL", video->assetURL);
    } else if (auto link = std::dynamic_pointer_cast<ZKApiURLObject>(obj)) {
        coder.encodeInteger("targetContentType", link->targetContentType);
        if (link->url) coder.encodeString("url", link->url->absoluteString());
        zkCoderEncodeData(coder, "previewImageData", link->previewImageData);
    } else if (auto result = std::dynamic_pointer_cast<ZKApiResultObject>(obj)) {
        zkCoderEncodeString(coder, "error", result->error);
        zkCoderEncodeString(coder, "errorDescription", result->errorDescription);
    }
}

void ZKApiObjectCoderImpl::initWithCoder(NSCoder& coder) {
    const auto& factories = zkCoderFactories();
    // The name comes from the archive, but it is only a key into the fixed table, so it cannot
    // cause a class outside that table to be made.
    auto factory = factories.find(coder.decodeStringForKey("objectType"));
    if (factory == factories.end()) return;
    obj = factory->second();
    // The object already exists at this point, so a version of 0 or less still gives an object of
    // the named type, with its fields at their defaults, and not null.
    if (coder.decodeIntegerForKey("ApiVersion") <= 0) return;
    obj->title = zkCoderString(coder, "title");
    obj->description = zkCoderString(coder, "description");
    if (auto text = std::dynamic_pointer_cast<ZKApiTextObject>(obj)) {
        text->text = zkCoderString(coder, "text");
    } else if (auto extend = std::dynamic_pointer_cast<ZKApiExtendObject>(obj)) {
        extend->data = zkCoderData(coder, "data");
        extend->previewImageData = zkCoderData(coder, "previewImageData");
    } else if (auto list = std::dynamic_pointer_cast<ZKApiImageArrayForLumioObject>(obj)) {
        const Value images = coder.decodeValueForKey("image_data_list");
        if (images.is_array()) {
            list->imageDataArray.emplace();
            for (const auto& image : images) {
                // Entries that do not read as bytes are dropped, so the list can come back shorter
                // than the stored array.
                if (auto bytes = PropertyList::dataBytes(image)) list->imageDataArray->push_back(std::move(*bytes));
            }
        }
    } else if (auto video = std::dynamic_pointer_cast<ZKApiVideoForLumioObject>(obj)) {
        video->assetURL = zkCoderString(coder, "assetURL");
    } else if (auto link = std::dynamic_pointer_cast<ZKApiURLObject>(obj)) {
        // Has to be read for audio, video and news too: the table makes them with New, which
        // leaves the type at 0 (page), since only objectWithURL applies a class's own default.
        link->targetContentType = static_cast<std::int32_t>(coder.decodeIntegerForKey("targetContentType"));
        // Without a string under "url" the link keeps a nullopt address, but the other fields are
        // still read.
        if (auto url = zkCoderString(coder, "url")) link->url = NSURL::URLWithString(*url);
        link->previewImageData = zkCoderData(coder, "previewImageData");
    } else if (auto result = std::dynamic_pointer_cast<ZKApiResultObject>(obj)) {
        result->error = zkCoderString(coder, "error");
        result->errorDescription = zkCoderString(coder, "errorDescription");
    }
}
