/*
 * Looks up a named URL type in the app's Info.plist and returns its schemes, skipping entries of
 * an unexpected shape.
 */
#include "VelmorApiUtil.h"

#include "core/Value.h"
#include "storage/NSBundle.h"

std::optional<std::vector<std::string>> VelmorApiUtil::scheme(const std::string& urlTypeName) {
    const Value types = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleURLTypes");
    if (!types.is_array()) return std::nullopt;
    for (const auto& type : types) {
        if (!type.is_object()) continue;
        auto name = type.find("CFBundleURLName");
        if (name == type.end() || !name->is_string() || name->get_ref<const std::string&>() != urlTypeName) continue;
        auto list = type.find("CFBundleURLSchemes");
        // The first entry with the right name decides: without a scheme array the search ends
        // here, and later entries of that name are not tried.
        if (list == type.end() || !list->is_array()) return std::nullopt;
        std::vector<std::string> schemes;
        for (const auto& scheme : *list) {
            // Items that are not strings are dropped, so the result can be an empty list, which
            // differs from none.
            if (scheme.is_string()) schemes.push_back(scheme.get<std::string>());
        }
        return schemes;
    }
    return std::nullopt;
}
