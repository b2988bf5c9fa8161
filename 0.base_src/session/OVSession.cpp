/*
 * Holds the sign-in account and answers questions about the community user, whose data it fetches
 * anew through an installed provider at each call. The sign-in dictionary is cached in memory over
 * an archived copy in the user defaults. Sign-in marks, the picked area and the object caches live
 * in the defaults under the community user id plus a suffix, so they follow whichever user is
 * signed in. Role look-ups combine the user's role list with the area table. Sign-out clears the
 * account first and then informs the rest of the app.
 */
#include "session/OVSession.h"

#include <mutex>

#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "device/push/PushClient.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "gamedata/OVServerInfoConstant.h"
#include "session/OVAppConstant.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"

namespace {
// These texts are parts of stored keys: changing one makes the values saved under it by earlier
// launches unreachable.
constexpr const char* kLoginInfoKey = "kLoginSuccessBackInfo";
constexpr const char* kSignSuffix = "-sign_key";
constexpr const char* kServerPickerSuffix = "-server_picker";
constexpr const char* kProfileSuffix = "-personal_Profile";
constexpr const char* kNormalUseHeroSuffix = "-personal_normaluserhero";
constexpr const char* kGainsSuffix = "-personal_gains";
constexpr const char* kProfileHistorySuffix = "-personal_profile_history";

// The mutex guards both functions; callers copy one out under the lock and run it after unlocking.
struct Hooks {
    std::mutex mutex;
    OVSession::PostUserProvider postUser;
    std::function<void()> guessReminderRemover;
};
// Built on first use, so a hook can be installed at any point of start-up.
Hooks& hooks() {
    static Hooks h;
    return h;
}

// The sign-in mark is this day text, compared as a whole, so it lapses by itself when the day
// changes.
std::string today() {
    NSDateFormatter formatter("yyyy-MM-dd");
    return formatter.stringFromDate(NSDate::now());
}

Ref<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }
}  // namespace

Ref<OVSession> OVSession::sharedInstance() {
    static const Ref<OVSession> session = New<OVSession>();
    return session;
}

void OVSession::setPostUserProvider(PostUserProvider p) {
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().postUser = std::move(p);
}

void OVSession::setGuessReminderRemover(std::function<void()> remover) {
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().guessReminderRemover = std::move(remover);
}

std::optional<OVSession::PostUser> OVSession::postUser() const {
    PostUserProvider provider;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        // The provider runs outside the lock: the mutex is not recursive, and a provider that came
        // back to this session would otherwise deadlock.
        provider = hooks().postUser;
    }
    return provider ? provider() : std::nullopt;
}

std::int64_t OVSession::postUserId() const {
    const auto user = postUser();
    // With nobody signed in, per-user keys start with 0, as in "0-sign_key", so signed-out state
    // has entries of its own.
    return user ? user->uid : 0;
}

bool OVSession::isPostLogin() const { return postUser().has_value(); }

// --- Account -------------------------------------------------------------------

Value OVSession::loginSuccessBackInfo() {
    // A null pointer means the defaults were read and held nothing usable. That result is not
    // relied on: the defaults are read again at each call until a dictionary turns up, and only
    // then does the memory copy answer.
    if (!info_ || !*info_) {
        std::shared_ptr<Value> loaded;
        if (auto data = defaults()->dataForKey(kLoginInfoKey)) {
            if (auto object = NSKeyedUnarchiver::unarchiveObjectWithData<ValueObject>(*data)) {
                // Anything but a dictionary counts as no sign-in, so callers get either null or an
                // object from the stored copy.
                if (object->value.is_object()) loaded = std::make_shared<Value>(object->value);
            }
        }
        info_ = loaded;
    }
    return *info_ ? **info_ : Value();
}

// Memory and defaults change together here; writing the defaults key elsewhere would leave a
// loaded info_ out of date.
void OVSession::setLoginSuccessBackDicInfo(const Value& info) {
    if (info.is_null()) {
        defaults()->removeObject(kLoginInfoKey);
        defaults()->synchronize();
        info_ = std::shared_ptr<Value>();
        return;
    }
    info_ = std::make_shared<Value>(info);
    defaults()->setData(kLoginInfoKey, NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(info)));
    defaults()->synchronize();
}

std::string OVSession::infoText(const char* key) {
    const Value info = loginSuccessBackInfo();
    if (!info.is_object()) return "";
    const auto it = info.find(key);
    // A missing key and a value that is not a string both read as "", so a numeric "openid" counts
    // as not signed in.
    return it != info.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string OVSession::selfToken() { return infoText("openid"); }
std::string OVSession::profileUrl() { return infoText("url"); }
std::string OVSession::nickName() { return infoText("nickname"); }
// Signed in means a non-empty "openid"; a stored dictionary without one is not enough. This is
// separate from isPostLogin, which asks for the community user.
bool OVSession::isLogin() { return !selfToken().empty(); }

void OVSession::logout() {
    // Cleared before the post, so observers that ask isLogin during the notification already get
    // false.
    setLoginSuccessBackDicInfo(Value());
    // The community client drops its user while the notification is posted:
    // read the id first.
    const auto user = postUser();
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
    // The alias is the decimal community id, such as "42", and is unbound only if a community user
    // was there before the post.
    if (user) PushClient::shared()->unbindAlias(std::to_string(user->uid), kPushAliasTag);
    std::function<void()> removeReminders;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        // Copied out so that the remover runs without the hooks' lock.
        removeReminders = hooks().guessReminderRemover;
    }
    if (removeReminders) removeReminders();
}

// --- Daily sign-in -----------------------------------------------------------

bool OVSession::userHasSignToday() const {
    const auto stored = defaults()->stringForKey(std::to_string(postUserId()) + kSignSuffix);
    // No stored day and an earlier day both mean not signed today, so nothing has to be reset at
    // midnight.
    return stored && *stored == today();
}

void OVSession::setTodayAlreadySign() {
    defaults()->setString(std::to_string(postUserId()) + kSignSuffix, today());
    defaults()->synchronize();
}

// --- Roles and areas ---------------------------------------------------------

bool OVSession::isFirstLogin() const {
    const auto user = postUser();
    return user && user->isfirstLogin;
}

std::vector<OVSession::Role> OVSession::userHasRoleInfos() const {
    const auto user = postUser();
    return user ? user->roleinfo : std::vector<Role>{};
}

bool OVSession::userHasRoles() const { return !userHasRoleInfos().empty(); }

std::optional<std::vector<std::string>> OVSession::userHasServerNames() const {
    const auto roles = userHasRoleInfos();
    // None means no role at all; an empty list means there are roles but the area table knows none
    // of their areas.
    if (roles.empty()) return std::nullopt;
    const auto areas = OVServerInfoConstant::sharedInstance()->getServerDic();
    std::vector<std::string> names;
    for (const Role& role : roles) {
        const auto found = areas.find(role.areaId);
        if (found != areas.end()) names.push_back(found->second);
    }
    return names;
}

std::int64_t OVSession::roleIdAtServer(const std::string& serverName) const {
    const std::int64_t areaId = OVServerInfoConstant::sharedInstance()->serverIdWithServerName(serverName);
    // Stops here because kNotFound is a sentinel shared by area and role look-ups, not an area to
    // search the roles for.
    if (areaId == OVServerInfoConstant::kNotFound) return kNotFound;
    return roleIdatAredId(areaId);
}

std::int64_t OVSession::roleIdatAredId(std::int64_t areaId) const {
    for (const Role& role : userHasRoleInfos()) {
        // With two roles in one area, the earlier one in the list wins.
        if (role.areaId == areaId) return role.roleId;
    }
    return kNotFound;
}

std::optional<std::string> OVSession::serverNameWithAreaId(std::int64_t areaId) const {
    const auto areas = OVServerInfoConstant::sharedInstance()->getServerDic();
    const auto found = areas.find(areaId);
    if (found == areas.end()) return std::nullopt;
    return found->second;
}

std::int64_t OVSession::defaultServerAreaId() const {
    const auto roles = userHasRoleInfos();
    // The first role in the provider's order decides; the area table is not consulted, so the area
    // may have no known name.
    return roles.empty() ? kNotFound : roles.front().areaId;
}

void OVSession::setServerPickerId(std::int64_t areaId) {
    defaults()->setInteger(std::to_string(postUserId()) + kServerPickerSuffix, areaId);
    defaults()->synchronize();
}

std::int64_t OVSession::serverPickerId() const {
    // Read as an object so that a missing entry can be told from a stored area 0; a value that is
    // not an integer also counts as no choice.
    const Value stored = defaults()->objectForKey(std::to_string(postUserId()) + kServerPickerSuffix);
    return stored.is_number_integer() ? stored.get<std::int64_t>() : kNotFound;
}

// With roles 100 in area 5 and 200 in area 3, picking area 3 gives "200" and no pick gives "100".
// Picking area 9 gives "": a choice without a role does not fall back to the first role.
std::string OVSession::selfUserId() const {
    std::int64_t areaId = serverPickerId();
    if (areaId == kNotFound) areaId = defaultServerAreaId();
    if (areaId == kNotFound) return "";
    const std::int64_t roleId = roleIdatAredId(areaId);
    return roleId == kNotFound ? "" : std::to_string(roleId);
}

// --- Per-user caches ---------------------------------------------------------

std::optional<OVSession::CacheDictionary> OVSession::loadCache(const char* suffix) const {
    // The result has two layers: the outer archive holds a dictionary, and each of its values is
    // the archive of one cached object, which the caller still has to unarchive.
    const auto data = defaults()->dataForKey(std::to_string(postUserId()) + suffix);
    if (!data) return std::nullopt;
    const auto object = NSKeyedUnarchiver::unarchiveObjectWithData<ValueObject>(*data);
    if (!object || !object->value.is_object()) return std::nullopt;
    CacheDictionary cache;
    for (const auto& [key, value] : object->value.items()) {
        // Entries that yield no bytes are left out of the result, and since cacheObject rewrites
        // the dictionary from it, the next store drops them for good.
        if (auto bytes = PropertyList::dataBytes(value)) cache[key] = std::move(*bytes);
    }
    return cache;
}

bool OVSession::cacheObject(const char* suffix, const Ref<NSObject>& object, const std::string& key) {
    // Archiving comes before the stored dictionary is touched, so a failure leaves the earlier
    // entry under the key in place.
    const Bytes archived = NSKeyedArchiver::archivedDataWithRootObject(object);
    if (archived.empty()) return false;
    // A stored entry that is not a dictionary, or an empty one, starts over.
    CacheDictionary cache = loadCache(suffix).value_or(CacheDictionary{});
    // An object cached again under the same key replaces the old one; other keys are carried over,
    // as the whole dictionary is rewritten each time.
    cache[key] = archived;
    Value dictionary = Value::object();
    // The bytes are wrapped as property-list data, the form that loadCache unwraps with dataBytes.
    for (const auto& [k, bytes] : cache) dictionary[k] = PropertyList::dataValue(bytes);
    defaults()->setData(std::to_string(postUserId()) + suffix,
                        NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(std::move(dictionary))));
    defaults()->synchronize();
    return true;
}

// The four caches differ only in suffix, so the same key can be used in each without a clash.
bool OVSession::cacheProfile(const Ref<NSObject>& object, const std::string& key) {
    return cacheObject(kProfileSuffix, object, key);
}
bool OVSession::cacheNormalUseHero(const Ref<NSObject>& object, const std::string& key) {
    return cacheObject(kNormalUseHeroSuffix, object, key);
}
bool OVSession::cacheGains(const Ref<NSObject>& object, const std::string& key) {
    return cacheObject(kGainsSuffix, object, key);
}
bool OVSession::cacheProfileAndHistory(const Ref<NSObject>& object, const std::string& key) {
    return cacheObject(kProfileHistorySuffix, object, key);
}
std::optional<OVSession::CacheDictionary> OVSession::loadCacheProfile() const { return loadCache(kProfileSuffix); }
std::optional<OVSession::CacheDictionary> OVSession::loadCacheNormalUseHero() const {
    return loadCache(kNormalUseHeroSuffix);
}
std::optional<OVSession::CacheDictionary> OVSession::loadCacheGains() const { return loadCache(kGainsSuffix); }
std::optional<OVSession::CacheDictionary> OVSession::loadCacheProfileAndHistory() const {
    return loadCache(kProfileHistorySuffix);
}

void OVSession::resetForTesting() {
    // Back to "not read yet", so the next look-up loads the stored dictionary. The account
    // generation and the installed hooks are left as they are.
    info_.reset();
    notificationToken_.clear();
}
