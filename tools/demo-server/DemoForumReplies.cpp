#include "demo-server/DemoForumReplies.h"

#include <algorithm>

namespace demo {

namespace {
bool removeWrittenPid(std::map<std::int64_t, std::vector<Value>>& lists, std::int64_t pid) {
    for (auto& [owner, items] : lists) {
        auto found = std::find_if(items.begin(), items.end(), [pid](const Value& item) {
            return item.value("pid", std::int64_t{0}) == pid;
        });
        if (found != items.end()) {
            items.erase(found);
            return true;
        }
    }
    return false;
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
            if (item.value("pid", std::int64_t{0}) == pid) return item.value("author", std::string());
        }
    }
    return std::nullopt;
}

bool DemoForumReplies::remove(std::int64_t pid) {
    std::lock_guard lock(mutex_);
    return removeWrittenPid(floors_, pid) || removeWrittenPid(replies_, pid);
}

void DemoForumReplies::reset() {
    std::lock_guard lock(mutex_);
    nextPid_ = kFirstWrittenPid;
    floors_.clear();
    replies_.clear();
}

}  // namespace demo
