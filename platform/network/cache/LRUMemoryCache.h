#pragma once
// A memory cache that forgets the least recently used entries first once
// their total cost passes the cost limit (or their number the count limit;
// 0 means no limit). An entry costlier than the whole limit is not kept.
// Not thread-safe: owners lock around it.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

template <class V>
class LRUMemoryCache {
public:
    void setCostLimit(std::size_t limit) {
        costLimit_ = limit;
        trim();
    }
    std::size_t costLimit() const { return costLimit_; }
    void setCountLimit(std::size_t limit) {
        countLimit_ = limit;
        trim();
    }
    std::size_t countLimit() const { return countLimit_; }

    std::size_t totalCost() const { return totalCost_; }
    std::size_t count() const { return entries_.size(); }

    void set(const std::string& key, V value, std::size_t cost) {
        remove(key);
        if (costLimit_ && cost > costLimit_) return;
        order_.push_front(Entry{key, std::move(value), cost});
        entries_[key] = order_.begin();
        totalCost_ += cost;
        trim();
    }

    // The value, now the most recently used; nullptr when absent.
    const V* get(const std::string& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    bool contains(const std::string& key) const { return entries_.count(key) != 0; }

    void remove(const std::string& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return;
        totalCost_ -= it->second->cost;
        order_.erase(it->second);
        entries_.erase(it);
    }

    void clear() {
        order_.clear();
        entries_.clear();
        totalCost_ = 0;
    }

private:
    struct Entry {
        std::string key;
        V value;
        std::size_t cost;
    };

    void trim() {
        while (!order_.empty() && ((costLimit_ && totalCost_ > costLimit_) || (countLimit_ && order_.size() > countLimit_))) {
            totalCost_ -= order_.back().cost;
            entries_.erase(order_.back().key);
            order_.pop_back();
        }
    }

    std::list<Entry> order_;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> entries_;
    std::size_t costLimit_ = 0;
    std::size_t countLimit_ = 0;
    std::size_t totalCost_ = 0;
};
