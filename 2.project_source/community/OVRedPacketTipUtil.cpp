/*
 * Remembers in the user defaults, per user and tip type, that a tip was shown; tipTypeKey builds
 * the key for both reading and writing, and its empty result stops either when nobody is signed
 * in.
 */
#include "community/OVRedPacketTipUtil.h"

#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "storage/NSUserDefaults.h"

namespace OVRedPacketTipUtil {

std::string tipTypeKey(std::uint32_t type) {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return {};
    // User 42 and type 3 give "42_redPacketTip_3", so accounts on one device keep separate marks.
    return std::to_string(user->uid) + "_redPacketTip_" + std::to_string(type);
}

bool isTipHasShowForType(std::uint32_t type) {
    const std::string key = tipTypeKey(type);
    return !key.empty() && NSUserDefaults::standardUserDefaults()->boolForKey(key);
}

void saveTipHasShowForType(std::uint32_t type) {
    const std::string key = tipTypeKey(type);
    if (key.empty()) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(key, true);
    defaults->synchronize();
}

}  // namespace OVRedPacketTipUtil
