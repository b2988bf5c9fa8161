/*
 * Reads version texts and the display name from a bundle's info dictionary, with a localised name
 * taking precedence.
 */
#include "6_util/NSBundle+VersionString.h"

#include "core/Value.h"
#include "storage/NSBundle.h"

namespace NSBundle_VersionString {
namespace {
std::string infoText(const Ref<NSBundle>& bundle, const char* key) {
    // A null bundle, a missing key and a value that is not a string all give the empty text.
    if (!bundle) return "";
    const Value value = bundle->objectForInfoDictionaryKey(key);
    return value.is_string() ? value.get<std::string>() : "";
}
}  // namespace

std::string shortVersionString(const Ref<NSBundle>& bundle) { return infoText(bundle, "CFBundleShortVersionString"); }

std::string versionString(const Ref<NSBundle>& bundle) { return infoText(bundle, "CFBundleVersion"); }

std::string displayNameString(const Ref<NSBundle>& bundle) {
    constexpr const char* kKey = "CFBundleDisplayName";
    // A missing text comes back as the key itself.
    const std::string localized = NSBundle::mainBundle()->localizedString(kKey, "", "InfoPlist");
    // The localised name comes from the main bundle whichever bundle was passed in; the argument
    // matters just for the fallback.
    if (!localized.empty() && localized != kKey) return localized;
    return infoText(bundle, kKey);
}

}  // namespace NSBundle_VersionString
