#pragma once
// What people write while the demo backend runs: new floors of a thread
// ("3-1" addressed to the thread's first floor) and replies under a floor
// ("3-1" addressed to another floor). Kept in memory until the backend stops;
// the servers' threads reach it at once, so every call takes a lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "core/Value.h"

namespace demo {

class DemoForumReplies {
public:
    // Ids of what is written here start far above the content's own.
    static constexpr std::int64_t kFirstWrittenPid = 9000000;

    std::int64_t nextPid();
    void addFloor(std::int64_t tid, Value floor);
    void addReply(std::int64_t floorPid, Value reply);
    std::vector<Value> floors(std::int64_t tid) const;
    std::vector<Value> replies(std::int64_t floorPid) const;
    // A floor written here, by its id.
    std::optional<Value> floor(std::int64_t pid) const;
    // Whether a floor of this id was written here in thread `tid`.
    bool hasFloor(std::int64_t tid, std::int64_t pid) const;
    // The author of a reply written here (for "回复 name").
    std::optional<std::string> replyAuthor(std::int64_t pid) const;
    enum class Removal { Removed, NotWrittenHere, NotTheAuthors };
    // Removes a floor (with the replies under it) or a reply written here by
    // `authorUid`; anyone else's stays.
    Removal remove(std::int64_t pid, std::int64_t authorUid);
    // Forgets everything written here.
    void reset();

private:
    mutable std::mutex mutex_;
    std::int64_t nextPid_ = kFirstWrittenPid;
    std::map<std::int64_t, std::vector<Value>> floors_;   // by thread
    std::map<std::int64_t, std::vector<Value>> replies_;  // by floor
};

}  // namespace demo
