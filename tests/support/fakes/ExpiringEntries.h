#pragma once
// What a fake server hands out and keeps for a while (tokens, tickets,
// one-time values, upload grants): each entry lives under its key until a
// time on the server's clock, and at most `limit` entries are kept. Ended
// entries leave as new ones come, soonest-ending first, so no call walks
// them all; at the limit the entry that would end first makes room. Not
// locked: its owner calls it under its own lock.
//
//     ExpiringEntries<std::string> tokens(10000);
//     tokens.add("a1b2", "OPENID-A", now + 3600, now);
//     tokens.find("a1b2", now + 10);    // points at "OPENID-A"
//     tokens.find("a1b2", now + 3600);  // nullptr: ended
#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace testsupport {

template <class T>
class ExpiringEntries {
public:
    explicit ExpiringEntries(std::size_t limit) : limit_(limit) {}

    // Keeps `value` under `key` until `endsAt` (in place of one there).
    void add(const std::string& key, T value, double endsAt, double now) {
        erase(key);
        dropEnded(now);
        while (!byEnd_.empty() && entries_.size() >= limit_) erase(std::string(byEnd_.begin()->second));
        const auto order = byEnd_.emplace(endsAt, key);
        entries_.emplace(key, Entry{std::move(value), order});
    }
    // The value under `key` while it lives; nullptr when there is none or it ended.
    const T* find(const std::string& key, double now) const {
        const auto it = entries_.find(key);
        return it == entries_.end() || now >= it->second.order->first ? nullptr : &it->second.value;
    }
    T* find(const std::string& key, double now) {
        return const_cast<T*>(std::as_const(*this).find(key, now));
    }
    void erase(const std::string& key) {
        const auto it = entries_.find(key);
        if (it == entries_.end()) return;
        byEnd_.erase(it->second.order);
        entries_.erase(it);
    }
    // Drops the entries ended by `now`, soonest-ending first (add does it
    // too): for an owner whose count should not wait for the next add.
    void dropEnded(double now) {
        while (!byEnd_.empty() && byEnd_.begin()->first <= now) erase(std::string(byEnd_.begin()->second));
    }
    // How many are kept, ended ones not yet pruned included.
    std::size_t size() const { return entries_.size(); }

private:
    using Order = std::multimap<double, std::string>;
    struct Entry {
        T value;
        Order::iterator order;
    };
    std::size_t limit_;
    std::map<std::string, Entry> entries_;
    Order byEnd_;
};

}  // namespace testsupport
