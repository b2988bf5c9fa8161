#pragma once
// The topics the chat broker has acknowledged a lasting subscription to
// (a client whose session outlives its connection), kept on the disk before
// the acknowledgement. mosquitto writes a new subscription into its
// persistence file only after its acknowledgement, so a broker killed in
// between comes back without it and drops what is published to the topic
// until the client subscribes again; the journal holds such messages for it
// (ChatBrokerJournal). Records (ChatBrokerRecordFile): the topic, payload "+"
// when subscribed, "-" when unsubscribed.
#include <string>
#include <string_view>
#include <unordered_set>

#include "ChatBrokerRecordFile.h"

class ChatBrokerSubscribers {
public:
    explicit ChatBrokerSubscribers(std::string path);

    // False when the file cannot be opened.
    bool open(ChatBrokerRecordFile::Damage* damage);
    bool contains(std::string_view topic) const { return topics_.count(std::string(topic)) > 0; }
    // Records a subscription or its end, synced when it changes anything;
    // false when it could not be written.
    bool add(std::string_view topic);
    bool remove(std::string_view topic);

private:
    ChatBrokerRecordFile file_;
    std::unordered_set<std::string> topics_;
};
