/*
 * Keeps a set of topics in memory, backed by a log of additions and removals. Opening replays the
 * log into the set, and later changes are appended to it. It has to succeed first, since appending
 * fails while the file is closed.
 */
#include "ChatBrokerSubscribers.h"

#include <vector>

namespace {
constexpr const char* kSubscribersAdded = "+";
constexpr const char* kSubscribersRemoved = "-";
}  // namespace

ChatBrokerSubscribers::ChatBrokerSubscribers(std::string path) : file_(std::move(path)) {}

bool ChatBrokerSubscribers::open(ChatBrokerRecordFile::Damage* damage) {
    std::vector<ChatBrokerRecordFile::Record> records;
    if (!file_.open(&records, damage)) return false;
    topics_.clear();
    // File order matters, as the last record for a topic wins.
    for (const auto& record : records) {
        if (record.payload == kSubscribersAdded) topics_.insert(record.topic);
        if (record.payload == kSubscribersRemoved) topics_.erase(record.topic);
    }
    // Written again as the set it amounts to, so that it does not grow with every change.
    if (records.size() > topics_.size()) {
        // For example, +5, +7, -5 is three records for one topic and becomes just +7.
        records.clear();
        for (const auto& topic : topics_) records.push_back({topic, kSubscribersAdded});
        if (!file_.replace(records)) return false;
    }
    return true;
}

bool ChatBrokerSubscribers::add(std::string_view topic) {
    if (contains(topic)) return true;
    // Logged before the set changes, so a failed append leaves the topic absent and a retry writes
    // it again.
    if (!file_.append({std::string(topic), kSubscribersAdded})) return false;
    topics_.insert(std::string(topic));
    return true;
}

bool ChatBrokerSubscribers::remove(std::string_view topic) {
    if (!contains(topic)) return true;
    if (!file_.append({std::string(topic), kSubscribersRemoved})) return false;
    topics_.erase(std::string(topic));
    return true;
}
