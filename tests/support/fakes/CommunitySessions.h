#pragma once
// The community sessions a fake server handed out at sign-in: random ids from
// a secure source, each naming one player, so that no id can be guessed from
// a uid. A session ends when it was not used for kIdleLimit seconds or
// kAbsoluteLimit seconds after its sign-in, on the server's clock (the
// system clock unless set): a sid kept after sign-out stops working by
// itself. A renewal hands a new id for a live one and ends the old.
//
//     const std::string sid = sessions.open(uid);
//     sessions.uidOf(sid);   // uid, and the session counts as used
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/Value.h"

namespace testsupport {

class CommunitySessions {
public:
    static constexpr double kIdleLimit = 2 * 3600;
    static constexpr double kAbsoluteLimit = 24 * 3600;

    // A new session of this player; earlier sessions stay valid.
    std::string open(std::int64_t uid);
    // The player of a live session handed out here; nullopt for any other
    // text and for an ended session. Counts as a use.
    std::optional<std::int64_t> uidOf(const std::string& sid);
    // A new session in place of a live one, within the old one's absolute
    // limit; the old one ends. nullopt when `sid` is not live.
    std::optional<std::string> renew(const std::string& sid);
    // Unix seconds; the system clock when none is set.
    void setClock(std::function<double()> now);

    // What the community server says of its players to other servers (the
    // session check): {"userName", "photoUrl"} of a uid, null when it has
    // none. A test's player gets one with setProfile; a server of its own
    // profiles gives them with setProfileSource.
    void setProfile(std::int64_t uid, const std::string& userName, const std::string& photoUrl);
    void setProfileSource(std::function<Value(std::int64_t uid)> source);
    Value profileOf(std::int64_t uid) const;

private:
    struct Session {
        std::int64_t uid = 0;
        double signedInAt = 0;
        double lastUsedAt = 0;
    };
    double now() const;
    bool live(const Session& session, double at) const;

    mutable std::mutex mutex_;
    std::map<std::string, Session> sessions_;
    std::function<double()> clock_;
    std::map<std::int64_t, Value> profiles_;
    std::function<Value(std::int64_t)> profileSource_;
};

}  // namespace testsupport
