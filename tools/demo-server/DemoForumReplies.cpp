/*
 * Keeps written floors in lists by thread and written replies in lists by floor, both as Values
 * found again by their "pid" field. A writer first draws an id from nextPid, puts it into the
 * Value and then adds it, since adding assigns no id. Reads return copies made under the lock, so
 * a caller can use them while other threads write.
 */
#include "demo-server/DemoForumReplies.h"

#include <algorithm>
#include <utility>

namespace demo {

namespace {
// Where the item `pid` lies among `lists`, if it does.
std::optional<std::pair<std::vector<Value>*, std::vector<Value>::iterator>> findWritten(
    std::map<std::int64_t, std::vector<Value>>& lists, std::int64_t pid) {
    // Searches list after list, as the maps are keyed by owner and not by pid. The returned
    // pointer and iterator hold only until that list changes, so the caller must keep the lock
    // while using them.
    for (auto& [owner, items] : lists) {
        auto found = std::find_if(items.begin(), items.end(), [pid](const Value& item) {
            return item.value("pid", std::int64_t{0}) == pid;
        });
        if (found != items.end()) return std::make_pair(&items, found);
    }
    return std::nullopt;
}
}  // namespace

std::int64_t DemoForumReplies::nextPid() {
    std::lock_guard lock(mutex_);
    return nextPid_++;
}

void DemoForumReplies::addFloor(std::int64_t tid, Value floor) {
    std::lock_guard lock(mutex_);
    floors_[tid].push_back(std::move(floor));
}

void DemoForumReplies::addReply(std::int64_t floorPid, Value reply) {
    std::lock_guard lock(mutex_);
    replies_[floorPid].push_back(std::move(reply));
}

std::vector<Value> DemoForumReplies::floors(std::int64_t tid) const {
    std::lock_guard lock(mutex_);
    auto found = floors_.find(tid);
    return found == floors_.end() ? std::vector<Value>{} : found->second;
}

std::vector<Value> DemoForumReplies::replies(std::int64_t floorPid) const {
    std::lock_guard lock(mutex_);
    auto found = replies_.find(floorPid);
    return found == replies_.end() ? std::vector<Value>{} : found->second;
}

std::optional<Value> DemoForumReplies::floor(std::int64_t pid) const {
    std::lock_guard lock(mutex_);
    for (const auto& [tid, items] : floors_) {
        for (const auto& item : items) {
            if (item.value("pid", std::int64_t{0}) == pid) return item;
        }
    }
    return std::nullopt;
}

bool DemoForumReplies::hasFloor(std::int64_t tid, std::int64_t pid) const {
    std::lock_guard lock(mutex_);
    const auto found = floors_.find(tid);
    if (found == floors_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [pid](const Value& item) { return item.value("pid", std::int64_t{0}) == pid; });
}

std::optional<std::string> DemoForumReplies::replyAuthor(std::int64_t pid) const {
    std::lock_guard lock(mutex_);
    for (const auto& [floorPid, items] : replies_) {
        for (const auto& item : items) {
            // A reply without an author gives an empty string; nullopt means that no reply has
            // this pid.
            if (item.value("pid", std::int64_t{0}) == pid) return item.value("author", std::string());
        }
    }
    return std::nullopt;
}

DemoForumReplies::Removal DemoForumReplies::remove(std::int64_t pid, std::int64_t authorUid) {
    std::lock_guard lock(mutex_);
    auto found = findWritten(floors_, pid);
    const bool isFloor = found.has_value();
    // Floors are searched first, and isFloor remembers which map matched, because only a floor has
    // replies to take along.
    if (!isFloor) found = findWritten(replies_, pid);
    if (!found) return Removal::NotWrittenHere;
    auto& [items, item] = *found;
    if (item->value("authorid", std::int64_t{0}) != authorUid) return Removal::NotTheAuthors;
    items->erase(item);
    // Replies are keyed by their floor's pid, so removing floor 9000000 drops the whole list under
    // that key. It uses the parameter, as the iterator is no longer valid after the erase.
    if (isFloor) replies_.erase(pid);
    return Removal::Removed;
}

void DemoForumReplies::reset() {
    std::lock_guard lock(mutex_);
    // Ids start over too, so a pid handed out before the reset can come again.
    nextPid_ = kFirstWrittenPid;
    floors_.clear();
    replies_.clear();
}

}  // namespace demo
