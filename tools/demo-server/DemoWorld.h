#pragma once
// What players changed in the demo world while the backend runs: the
// micro-blog entries written and deleted, comments, praises, collections,
// pins, follows and the notice lists read. Every handler reads and writes
// this one state, so what one changes the others show.
//
//     world.with([&](DemoWorld::State& state) { state.deletedEntries.insert(id); });
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/Value.h"

namespace demo {

class DemoWorld {
public:
    struct State {
        // Entries written in the app, by writer, newest first.
        std::map<std::int64_t, std::vector<Value>> writtenEntries;
        // Written entries are numbered n * 10 + 9, one n after another:
        // timeline entries are uid * 10 + index with index below 5, so the
        // two never meet, nor do two writers' entries.
        std::int64_t nextEntry = 9500;
        std::set<std::int64_t> deletedEntries;
        // Comments written in the app, by entry, newest first.
        std::map<std::int64_t, std::vector<Value>> writtenComments;
        std::set<std::int64_t> deletedComments;
        // Written comments are numbered (n * 100 + 99): content comments are
        // entry * 100 + n with n below 99, so the two never meet.
        std::int64_t nextComment = 9000;
        // Entry id -> the uids that praised or collected it here.
        std::map<std::int64_t, std::set<std::int64_t>> praisers;
        std::map<std::int64_t, std::set<std::int64_t>> collectors;
        // Writer -> the entry they pinned (0: none); a writer missing here keeps the content's pin.
        std::map<std::int64_t, std::int64_t> pins;
        // Follower -> followed uid -> following now; a pair missing here is as the content says.
        std::map<std::int64_t, std::map<std::int64_t, bool>> follows;
        // Reader -> the notice lists read since (by method and kind) -> how
        // many notices the list held then; those come after are unread.
        std::map<std::int64_t, std::map<std::string, std::size_t>> noticesRead;
        // Player -> the days ("yyyy-MM-dd") they signed in here.
        std::map<std::int64_t, std::set<std::string>> signedDays;
        // Player -> the default game area they chose here.
        std::map<std::int64_t, std::int64_t> defaultAreas;
        // Player -> the profile fields saved here ("1-6", with the avatar uploaded before it).
        std::map<std::int64_t, Value> profiles;
        // Player -> the key of the avatar they uploaded last under a "10-1"
        // token, until a profile save ("1-6") makes it their face.
        std::map<std::int64_t, std::string> uploadedAvatars;
        // Player -> renames made here ("1-5"); the sign-in answers it as "nametimes".
        std::map<std::int64_t, std::int64_t> renames;
        // Player -> nickname chosen here.
        std::map<std::int64_t, std::string> nicknames;
        // Player -> the live hosts they subscribe to ("50-1").
        std::map<std::int64_t, std::set<std::int64_t>> subscriptions;
    };

    // Runs `use` on the state under the world's lock and returns what it returns.
    // Handlers may nest: the lock is recursive.
    template <typename Use>
    auto with(Use&& use) {
        std::lock_guard lock(mutex_);
        return use(state_);
    }
    template <typename Use>
    auto with(Use&& use) const {
        std::lock_guard lock(mutex_);
        return use(static_cast<const State&>(state_));
    }

    // Back to the content as it was served first.
    void reset() {
        std::lock_guard lock(mutex_);
        state_ = State{};
    }

private:
    mutable std::recursive_mutex mutex_;
    State state_;
};

}  // namespace demo
