/*
 * Saves and restores an ad item through a keyed coder, under a version number that reading checks
 * first. Unset fields are not written and come back unset.
 */
#include "ZKApi/Objects/ZKApiAdItem.h"

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "storage/NSCoder.h"
#include "storage/PropertyList.h"

OV_REGISTER_CLASS(ZKApiAdItem);

void ZKApiAdItem::encodeWithCoder(NSCoder& coder) const {
    coder.encodeInteger("version", 1);
    if (title) coder.encodeString("title", *title);
    if (description) coder.encodeString("desc", *description);
    if (imageData) coder.encodeValue("imgdata", PropertyList::dataValue(*imageData));
    if (target) coder.encodeString("target", target->absoluteString());
}

void ZKApiAdItem::initWithCoder(NSCoder& coder) {
    // Any other version leaves the item as it was, with no field read.
    if (coder.decodeIntegerForKey("version") != 1) return;
    auto text = [&coder](const char* key) -> std::optional<std::string> {
        // A stored value that is not a string is treated as absent, not as an error.
        const Value value = coder.decodeValueForKey(key);
        return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
    };
    title = text("title");
    description = text("desc");
    imageData = PropertyList::dataBytes(coder.decodeValueForKey("imgdata"));
    if (auto link = text("target")) target = NSURL::URLWithString(*link);
}
