#pragma once
// The community sessions a fake server handed out at sign-in: random ids from
// a secure source, each naming one player, so that no id can be guessed from
// a uid.
//
//     const std::string sid = sessions.open(uid);
//     sessions.uidOf(sid);   // uid
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace testsupport {

class CommunitySessions {
public:
    // A new session of this player; earlier sessions stay valid.
    std::string open(std::int64_t uid);
    // The player of a session handed out here; nullopt for any other text.
    std::optional<std::int64_t> uidOf(const std::string& sid) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::int64_t> uids_;
};

}  // namespace testsupport
