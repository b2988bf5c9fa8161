/*
 * Remembers one flag per user and activity type in the user defaults; saving and asking both build
 * their key through typeKey, so the two match only while the same user is signed in.
 */
#include "esports/guess/OVEsportActivityUtil.h"

#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "storage/NSUserDefaults.h"

namespace OVEsportActivityUtil {

std::string typeKey(std::int64_t type) {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    // Uid 42 with type 1 gives "42_guessactivity_1".
    return std::to_string(user ? user->uid : 0) + "_guessactivity_" + std::to_string(type);
}

void saveActivityForType(std::int64_t type) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(typeKey(type), true);
    defaults->synchronize();
}

bool isActivityForType(std::int64_t type) { return NSUserDefaults::standardUserDefaults()->boolForKey(typeKey(type)); }

}  // namespace OVEsportActivityUtil
