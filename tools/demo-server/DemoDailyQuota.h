#pragma once
// How much of each kind a player wrote on the service's day (its clock, in
// its zone, as the daily sign-in counts days): a thread, a floor or reply, an
// entry, a comment. Each player has a daily quota of each kind; only today's
// counts are kept, so what it keeps stays bounded by the players and kinds.
// Thread-safe: the servers answer on threads of their own.
//
//     if (!quota.take(uid, DemoDailyQuota::kThreads, 30, DemoDailyQuota::dayOf(now, zone))) refuse();
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace demo {

class DemoDailyQuota {
public:
    static constexpr const char* kThreads = "threads";
    static constexpr const char* kForumReplies = "forum-replies";
    static constexpr const char* kEntries = "entries";
    static constexpr const char* kComments = "comments";

    // The service's date of `now` (Unix seconds) in a zone `zoneSeconds` ahead of UTC.
    static std::tm dateOf(double now, int zoneSeconds);
    // Its day as "yyyy-MM-dd".
    static std::string dayOf(double now, int zoneSeconds);
    static std::string dayText(int year, int month, int day);

    // Whether the player may write one more of `kind` on `day`, fewer than
    // `limit` so far; true counts it.
    bool take(std::int64_t uid, const std::string& kind, std::size_t limit, const std::string& day);
    // What the player wrote of `kind` on `day`.
    std::size_t used(std::int64_t uid, const std::string& kind, const std::string& day) const;
    void reset();

private:
    struct Count {
        std::string day;
        std::size_t count = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::pair<std::int64_t, std::string>, Count> counts_;
};

}  // namespace demo
