/*
 * Turns the app's registration record into an archive and back, and into readable text. Icons
 * travel as a dictionary from file name to data. Reading takes the version first, because it
 * decides whether the rest is read at all.
 */
#include "ZKApi/Store/ZKPluginMetadata.h"

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "storage/NSCoder.h"
#include "storage/PropertyList.h"

OV_REGISTER_CLASS(ZKPluginMetadata);

std::string ZKPluginMetadata::description() const {
    std::string text = "ApiVersion: " + std::to_string(ApiVersion) + "\n" + "scheme: " + scheme + "\n" +
                       "displayName: " + displayName + "\n" + "bundleIdentifier: " + bundleIdentifier + "\n" +
                       "version: " + version + "\n" + "iconFiles:\n{\n";
    // Only the size of an icon is printed, never its bytes; the map lists them in order of file
    // name.
    for (const auto& [name, bytes] : iconFiles) {
        text += "iconname: " + name + "\niconsize: " + std::to_string(bytes.size()) + "\n";
    }
    return text + "}";
}

void ZKPluginMetadata::encodeWithCoder(NSCoder& coder) const {
    coder.encodeInteger("ApiVersion", ApiVersion);
    coder.encodeString("scheme", scheme);
    coder.encodeString("displayName", displayName);
    coder.encodeString("bundleIdentifier", bundleIdentifier);
    coder.encodeString("version", version);
    Value icons = Value::object();
    for (const auto& [name, bytes] : iconFiles) icons[name] = PropertyList::dataValue(bytes);
    coder.encodeValue("iconFiles", icons);
}

void ZKPluginMetadata::initWithCoder(NSCoder& coder) {
    ApiVersion = static_cast<std::int32_t>(coder.decodeIntegerForKey("ApiVersion"));
    // With a version of 0 or below, ApiVersion takes the value read and the other fields stay as
    // they were.
    if (ApiVersion <= 0) return;
    scheme = coder.decodeStringForKey("scheme");
    displayName = coder.decodeStringForKey("displayName");
    bundleIdentifier = coder.decodeStringForKey("bundleIdentifier");
    version = coder.decodeStringForKey("version");
    const Value icons = coder.decodeValueForKey("iconFiles");
    // The icons come last, so a record without a usable dictionary still has its text fields.
    if (!icons.is_object()) return;
    for (const auto& [name, value] : icons.items()) {
        // An entry that is not data is left out by itself; the other icons are still read.
        if (auto bytes = PropertyList::dataBytes(value)) iconFiles[name] = std::move(*bytes);
    }
}
