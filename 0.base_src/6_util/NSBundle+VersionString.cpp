#include "6_util/NSBundle+VersionString.h"

#include "core/Value.h"
#include "storage/NSBundle.h"

namespace NSBundle_VersionString {

std::string shortVersionString(const Ref<NSBundle>& bundle) {
    if (!bundle) return "";
    const Value value = bundle->objectForInfoDictionaryKey("CFBundleShortVersionString");
    return value.is_string() ? value.get<std::string>() : "";
}

}  // namespace NSBundle_VersionString
