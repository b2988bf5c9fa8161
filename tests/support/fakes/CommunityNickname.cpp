/*
 * Checks a name against the community rules, testing UTF-8 validity before the steps that trim,
 * measure or scan its characters.
 */
#include "support/fakes/CommunityNickname.h"

#include "foundation/CharacterClasses.h"
#include "foundation/StringUtil.h"

namespace testsupport {

bool CommunityNickname::acceptable(std::string_view name) {
    if (name.empty() || !str::isValidUtf8(name) || str::trim(name) != name) return false;
    if (str::utf16Length(name) > kMaxUtf16Length || str::hasSpace(name)) return false;
    return !str::hasHiddenOrReorderingCharacter(name);
}

}  // namespace testsupport
