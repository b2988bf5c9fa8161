#include "LoginFakeAttempts.h"

LoginFakeAttempts::LoginFakeAttempts(int limit, double window, std::size_t maxKeys)
    : limit_(limit), window_(window), maxKeys_(maxKeys) {}

void LoginFakeAttempts::prune(double now) {
    // A key's window end is unique in the queue: it is queued once per window.
    while (!ends_.empty() && (ends_.begin()->first <= now || counts_.size() > maxKeys_)) {
        counts_.erase(ends_.begin()->second);
        ends_.erase(ends_.begin());
    }
}

bool LoginFakeAttempts::allowed(const std::string& key, double now) {
    prune(now);
    auto it = counts_.find(key);
    return it == counts_.end() || it->second.attempts < limit_;
}

void LoginFakeAttempts::count(const std::string& key, double now) {
    prune(now);
    auto it = counts_.find(key);
    if (it == counts_.end()) {
        if (counts_.size() >= maxKeys_ && !ends_.empty()) {
            counts_.erase(ends_.begin()->second);
            ends_.erase(ends_.begin());
        }
        it = counts_.emplace(key, Count{0, now + window_}).first;
        ends_.emplace(it->second.windowEnds, key);
    }
    ++it->second.attempts;
}
