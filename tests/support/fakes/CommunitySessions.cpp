/*
 * Keeps sessions and player profiles in maps behind one mutex. Sessions are judged against the
 * clock when they are looked up or renewed, and an ended one is erased then, not by a timer.
 */
#include "support/fakes/CommunitySessions.h"

#include "core/Clock.h"
#include "foundation/Crypto.h"

namespace testsupport {

namespace {
std::string communityNewSid() { return Crypto::randomHex(16); }
}  // namespace

// Runs with mutex_ held, so a clock that was set must not call back into this object.
double CommunitySessions::now() const {
    if (clock_) return clock_();
    return RealClock().now();
}

bool CommunitySessions::live(const Session& session, double at) const {
    // Both limits are exclusive: a session idle for exactly 7200 s has ended.
    return at - session.lastUsedAt < kIdleLimit && at - session.signedInAt < kAbsoluteLimit;
}

void CommunitySessions::setClock(std::function<double()> now) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(now);
}

std::string CommunitySessions::open(std::int64_t uid) {
    const std::string sid = communityNewSid();
    std::lock_guard lock(mutex_);
    const double at = now();
    sessions_[sid] = Session{uid, at, at};
    return sid;
}

std::optional<std::int64_t> CommunitySessions::uidOf(const std::string& sid) {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(sid);
    if (found == sessions_.end()) return std::nullopt;
    const double at = now();
    if (!live(found->second, at)) {
        sessions_.erase(found);
        return std::nullopt;
    }
    found->second.lastUsedAt = at;
    return found->second.uid;
}

std::optional<std::string> CommunitySessions::renew(const std::string& sid) {
    const std::string fresh = communityNewSid();
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(sid);
    if (found == sessions_.end()) return std::nullopt;
    Session session = found->second;
    sessions_.erase(found);
    const double at = now();
    if (!live(session, at)) return std::nullopt;
    // signedInAt is carried over, so renewing does not extend the absolute limit: signed in at 0
    // and renewed at 82800, the session still ends at 86400.
    session.lastUsedAt = at;
    sessions_[fresh] = session;
    return fresh;
}

void CommunitySessions::setProfile(std::int64_t uid, const std::string& userName, const std::string& photoUrl) {
    std::lock_guard lock(mutex_);
    profiles_[uid] = Value{{"userName", userName}, {"photoUrl", photoUrl}};
}

void CommunitySessions::setProfileSource(std::function<Value(std::int64_t)> source) {
    std::lock_guard lock(mutex_);
    profileSource_ = std::move(source);
}

Value CommunitySessions::profileOf(std::int64_t uid) const {
    std::function<Value(std::int64_t)> source;
    {
        std::lock_guard lock(mutex_);
        if (const auto found = profiles_.find(uid); found != profiles_.end()) return found->second;
        source = profileSource_;
    }
    // A profile that was set wins over the source, which is called after unlocking so that it may
    // use this object itself.
    return source ? source(uid) : Value();
}

}  // namespace testsupport
