/*
 * Keeps the list `kept_` in step with a record file: append() writes the file before the list, and
 * prune() and forget() both shrink them through keepOnly(). Whether an entry is queued, and since
 * when, lives in memory only; prune() weighs that stamp against the start of the broker's last
 * save.
 */
#include "ChatBrokerJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Asked of the kernel itself, the clock it stamps files with: a clock library
// put in front of the C library's (a test run under a faked date) would move
// entries away from the save times they are compared with.
timespec chatJournalNow() {
    timespec now{};
    ::syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
    return now;
}

bool chatJournalAfter(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}
}  // namespace

ChatBrokerJournal::ChatBrokerJournal(std::string path, std::string savedFile)
    : file_(std::move(path)), savedFile_(std::move(savedFile)) {}

bool ChatBrokerJournal::open(std::vector<Entry>* left, Damage* damage,
                             const std::function<bool(const std::string&)>& mustBeQueued) {
    std::vector<Entry> entries;
    if (!file_.open(&entries, damage)) return false;
    const timespec now = chatJournalNow();
    kept_.clear();
    // The file holds no stamps, so entries from an earlier run count from now: only a save begun
    // after this can release them.
    for (const auto& entry : entries) kept_.push_back({entry, !mustBeQueued(entry.topic), now});
    if (left) *left = std::move(entries);
    return true;
}

bool ChatBrokerJournal::append(std::string_view topic, std::string_view payload, bool mustBeQueued) {
    Entry entry{std::string(topic), std::string(payload)};
    if (!file_.append(entry)) return false;
    kept_.push_back({std::move(entry), !mustBeQueued, chatJournalNow()});
    return true;
}

void ChatBrokerJournal::queued(std::string_view topic, std::string_view payload) {
    for (auto& kept : kept_) {
        if (!kept.queued && kept.entry.topic == topic && kept.entry.payload == payload) {
            // One call releases one entry, so two equal messages need two calls. The stamp is
            // renewed because a save begun between append() and now does not hold the message.
            kept.queued = true;
            kept.at = chatJournalNow();
            return;
        }
    }
}

std::vector<ChatBrokerJournal::Entry> ChatBrokerJournal::held(std::string_view topic) const {
    std::vector<Entry> entries;
    for (const auto& kept : kept_) {
        if (!kept.queued && kept.entry.topic == topic) entries.push_back(kept.entry);
    }
    return entries;
}

bool ChatBrokerJournal::savedAt(timespec* began) const {
    struct statx saved {};
    // Without a persistence file prune() learns of no save and keeps everything.
    if (::statx(AT_FDCWD, savedFile_.c_str(), 0, STATX_BTIME | STATX_MTIME, &saved) != 0) return false;
    const statx_timestamp& time = (saved.stx_mask & STATX_BTIME) ? saved.stx_btime : saved.stx_mtime;
    began->tv_sec = time.tv_sec;
    began->tv_nsec = time.tv_nsec;
    return true;
}

void ChatBrokerJournal::prune() {
    if (kept_.empty()) return;
    timespec began{};
    if (!savedAt(&began)) return;
    std::vector<Kept> rest;
    for (const auto& kept : kept_) {
        // The save must have begun strictly later; on equal times the entry stays, at worst to be
        // published twice.
        if (!kept.queued || !chatJournalAfter(began, kept.at)) rest.push_back(kept);
    }
    if (rest.size() != kept_.size()) keepOnly(std::move(rest));
}

bool ChatBrokerJournal::forget(std::string_view topic) {
    std::vector<Kept> rest;
    for (const auto& kept : kept_) {
        if (kept.entry.topic != topic) rest.push_back(kept);
    }
    // With no entry of the topic the file is left alone and this counts as success.
    return rest.size() == kept_.size() || keepOnly(std::move(rest));
}

// The file is changed first. If that fails, `kept_` stays whole and a later prune() tries again.
bool ChatBrokerJournal::keepOnly(std::vector<Kept> rest) {
    if (rest.empty()) {
        if (!file_.clear()) return false;
        kept_.clear();
        return true;
    }
    std::vector<Entry> entries;
    for (const auto& kept : rest) entries.push_back(kept.entry);
    if (!file_.replace(entries)) return false;
    kept_ = std::move(rest);
    return true;
}
