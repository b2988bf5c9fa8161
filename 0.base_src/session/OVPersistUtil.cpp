/*
 * Records one-time events as entries in the user defaults, where the presence of an entry is the
 * whole answer. Personal marks get the community user's id put before their key and then go
 * through the plain methods.
 */
#include "session/OVPersistUtil.h"

#include "core/Value.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"

namespace {
constexpr const char* kTipChangeNameKey = "key_of_tip_change_name";

// User 42 and the nickname hint give "42_key_of_tip_change_name".
std::string personalKey(const OVSession::PostUser& user, const std::string& key) {
    return std::to_string(user.uid) + "_" + key;
}
}  // namespace

bool OVPersistUtil::isHasTipChangeName() { return isExistPersonalUserDefaultForKey(kTipChangeNameKey); }

void OVPersistUtil::setHasTipChangeName() { setExistPersonalUserDefalutForKey(kTipChangeNameKey); }

void OVPersistUtil::setExistPersonalUserDefalutForKey(const std::string& key) {
    // The user is fetched once, so the signed-in check and the key concern the same user.
    if (const auto user = OVSession::sharedInstance()->postUser()) setExistUserDefaultForKey(personalKey(*user, key));
}

void OVPersistUtil::setExistUserDefaultForKey(const std::string& key) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(key, 1);
    defaults->synchronize();
}

bool OVPersistUtil::isExistPersonalUserDefaultForKey(const std::string& key) {
    const auto user = OVSession::sharedInstance()->postUser();
    return user && isExistUserDefaultForKey(personalKey(*user, key));
}

bool OVPersistUtil::isExistUserDefaultForKey(const std::string& key) {
    // Only presence is tested, so a stored 0 or false also counts as a mark.
    return !NSUserDefaults::standardUserDefaults()->objectForKey(key).is_null();
}
