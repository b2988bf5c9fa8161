#pragma once
// The account that the host's sign-in produced (open id, nickname, avatar),
// kept across launches in the user defaults ("kLoginSuccessBackInfo"), the
// community user's game roles and areas, and small per-user values keyed by
// the community user id. The sign-in dictionary holds the account's
// credentials: it is never logged.
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

inline constexpr const char* OrvynLogoutNotificationName = "OrvynLogoutNotificationName";

class OVSession : public NSObject {
public:
    // What a look-up of an area or role id answers when it finds nothing.
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();

    // One game role of the community user: a role in a game area.
    struct Role {
        std::int64_t areaId = 0;
        std::int64_t roleId = 0;
    };
    // What the session needs of the signed-in community user.
    struct PostUser {
        std::int64_t uid = 0;
        bool isfirstLogin = false;
        std::vector<Role> roleinfo;
    };
    // The community user while one is signed in; the community client (which
    // lives above this library) installs it.
    using PostUserProvider = std::function<std::optional<PostUser>()>;
    // Per-user cache: the caller's key → archived data of the cached object.
    using CacheDictionary = std::map<std::string, Bytes>;

    static Ref<OVSession> sharedInstance();
    static void setPostUserProvider(PostUserProvider provider);
    // Sign-out's last step: removes the scheduled match-guessing reminders and
    // delivered notifications. Start-up installs it (the reminders live above
    // this library).
    static void setGuessReminderRemover(std::function<void()> remover);

    // The stored sign-in dictionary, read lazily; null when none.
    Value loginSuccessBackInfo();
    // A dictionary is stored (archived); null removes it.
    void setLoginSuccessBackDicInfo(const Value& info);

    std::string selfToken();
    std::string profileUrl();
    std::string nickName();
    bool isLogin();
    bool isPostLogin() const;

    // Removes the sign-in dictionary, posts "OrvynLogoutNotificationName",
    // then unbinds the push alias of the community user signed in before the
    // post and removes the guessing reminders.
    void logout();

    // The account generation: the community session starts a new one at
    // sign-out and when another user signs in. A request that may write the
    // session or per-user state takes the generation it is sent in, and its
    // reply writes nothing unless that generation is still current, so that
    // nothing of one account reaches the next.
    std::uint64_t accountGeneration() const { return accountGeneration_.load(); }
    bool isCurrentAccount(std::uint64_t generation) const { return generation == accountGeneration_.load(); }
    void beginAccountGeneration() { ++accountGeneration_; }

    bool userHasSignToday() const;
    void setTodayAlreadySign();

    // The community user's roles and areas.
    bool isFirstLogin() const;
    bool userHasRoles() const;
    std::vector<Role> userHasRoleInfos() const;
    // The area names of the roles in role order, skipping areas the area
    // table lacks; none when the user has no role.
    std::optional<std::vector<std::string>> userHasServerNames() const;
    // The role id in the area of that name; kNotFound for an unknown name
    // (roles are then not looked at) or when the user has no role there.
    std::int64_t roleIdAtServer(const std::string& serverName) const;
    // The role id of the first role in the area; kNotFound when none.
    std::int64_t roleIdatAredId(std::int64_t areaId) const;
    std::optional<std::string> serverNameWithAreaId(std::int64_t areaId) const;
    // The area of the first role; kNotFound when there is none.
    std::int64_t defaultServerAreaId() const;
    // The area chosen in the area picker, per user; kNotFound when none.
    void setServerPickerId(std::int64_t areaId);
    std::int64_t serverPickerId() const;
    // The role id (decimal) in the chosen area, or in the first role's area
    // when none is chosen; "" when there is no area or no role there.
    std::string selfUserId() const;

    // Per-user caches of archived objects: each stores the object's archive
    // under the key in the user's dictionary of that cache. False when the
    // object cannot be archived (nothing is stored then).
    bool cacheProfile(const Ref<NSObject>& object, const std::string& key);
    bool cacheNormalUseHero(const Ref<NSObject>& object, const std::string& key);
    bool cacheGains(const Ref<NSObject>& object, const std::string& key);
    bool cacheProfileAndHistory(const Ref<NSObject>& object, const std::string& key);
    // The user's stored dictionary of that cache; none when nothing usable is stored.
    std::optional<CacheDictionary> loadCacheProfile() const;
    std::optional<CacheDictionary> loadCacheNormalUseHero() const;
    std::optional<CacheDictionary> loadCacheGains() const;
    std::optional<CacheDictionary> loadCacheProfileAndHistory() const;

    const std::string& notificationToken() const { return notificationToken_; }
    void setNotificationToken(std::string token) { notificationToken_ = std::move(token); }

    // The community user now, if one is signed in.
    std::optional<PostUser> postUser() const;
    // The community user id used in per-user keys (0 when none).
    std::int64_t postUserId() const;
    // Drops the in-memory state (tests; the stored values stay).
    void resetForTesting();

private:
    std::string infoText(const char* key);
    bool cacheObject(const char* suffix, const Ref<NSObject>& object, const std::string& key);
    std::optional<CacheDictionary> loadCache(const char* suffix) const;

    std::optional<std::shared_ptr<Value>> info_;  // nullopt: not read yet
    std::string notificationToken_;
    std::atomic<std::uint64_t> accountGeneration_{1};
};
