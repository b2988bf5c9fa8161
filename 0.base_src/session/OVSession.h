#pragma once
// The account that the host's sign-in produced (open id, nickname, avatar),
// kept across launches in the user defaults ("kLoginSuccessBackInfo"), and
// small per-user values keyed by the community user id. The sign-in
// dictionary holds the account's credentials: it is never logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

inline constexpr const char* OrvynLogoutNotificationName = "OrvynLogoutNotificationName";

class OVSession : public NSObject {
public:
    // The community user's id while one is signed in; the community client
    // (which lives above this library) installs it.
    using PostUserIdProvider = std::function<std::optional<std::int64_t>()>;

    static Ref<OVSession> sharedInstance();
    static void setPostUserIdProvider(PostUserIdProvider provider);

    // The stored sign-in dictionary, read lazily; null when none.
    Value loginSuccessBackInfo();
    // A dictionary is stored (archived); null removes it.
    void setLoginSuccessBackDicInfo(const Value& info);

    std::string selfToken();
    std::string profileUrl();
    std::string nickName();
    bool isLogin();
    bool isPostLogin() const;

    // Removes the sign-in dictionary and posts "OrvynLogoutNotificationName".
    void logout();

    bool userHasSignToday() const;
    void setTodayAlreadySign();

    const std::string& notificationToken() const { return notificationToken_; }
    void setNotificationToken(std::string token) { notificationToken_ = std::move(token); }

    // The community user id used in per-user keys (0 when none).
    std::int64_t postUserId() const;
    // Drops the in-memory state (tests; the stored values stay).
    void resetForTesting();

private:
    std::string infoText(const char* key);

    std::optional<std::shared_ptr<Value>> info_;  // nullopt: not read yet
    std::string notificationToken_;
};
