#pragma once
// The community server's rules for a player's name, the personal centre's
// own: not blank, no space of any kind (str::hasSpace), at most seven UTF-16
// units; and, since others see the name, no control, invisible, blank-looking
// or direction-changing characters (a name that reads backwards, looks like
// another's, or ends early at a NUL; str::hasHiddenOrReorderingCharacter).
//
//     CommunityNickname::acceptable("青锋");          // true
//     CommunityNickname::acceptable("a b");           // false
#include <cstddef>
#include <string_view>

namespace testsupport {

class CommunityNickname {
public:
    static constexpr std::size_t kMaxUtf16Length = 7;
    static bool acceptable(std::string_view name);
};

}  // namespace testsupport
