#include "support/fakes/CommunityNickname.h"

#include "foundation/StringUtil.h"

namespace testsupport {

namespace {
// Controls, and the format characters that change direction or hide text.
bool nicknameForbidden(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || (unit >= 0x200B && unit <= 0x200F) ||
           (unit >= 0x2028 && unit <= 0x202E) || (unit >= 0x2060 && unit <= 0x206F) || unit == 0xFEFF;
}
}  // namespace

bool CommunityNickname::acceptable(std::string_view name) {
    if (name.empty() || !str::isValidUtf8(name) || str::trim(name) != name) return false;
    const std::u16string units = str::utf8ToUtf16(name);
    if (units.size() > kMaxUtf16Length) return false;
    for (const char16_t unit : units) {
        if (unit == u' ' || nicknameForbidden(unit)) return false;
    }
    return true;
}

}  // namespace testsupport
