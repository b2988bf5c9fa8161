#pragma once
// The chat broker's journal of accepted messages. mosquitto acknowledges a
// publish before it writes its persistence file (at the end of the loop turn
// at the soonest, autosave_on_changes), so a broker killed in between loses a
// message its sender saw acknowledged. The plugin writes each accepted
// message here, synced to the disk, before the broker acknowledges it; at the
// next start what the journal holds is published again (receivers drop what
// they have by sender and message id). Entries are forgotten once the
// broker's persistence file was written after the newest of them.
//
// The file is a run of records: topic length and payload length (32-bit,
// little-endian), topic, payload. A record cut short by a crash ends it.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

class ChatBrokerJournal {
public:
    struct Entry {
        std::string topic;
        std::string payload;
        bool operator==(const Entry&) const = default;
    };

    // The records of `bytes` up to the first one cut short; `used` gets the
    // length they take.
    static std::vector<Entry> decode(std::string_view bytes, std::size_t* used = nullptr);
    static std::string encode(const Entry& entry);

    // `savedFile`: the broker's persistence file.
    ChatBrokerJournal(std::string path, std::string savedFile);
    ~ChatBrokerJournal();
    ChatBrokerJournal(const ChatBrokerJournal&) = delete;
    ChatBrokerJournal& operator=(const ChatBrokerJournal&) = delete;

    // What an earlier run left (a cut record dropped); they stay in the
    // journal until the broker saved after this call. False when the
    // journal cannot be opened.
    bool open(std::vector<Entry>* left);
    // Writes one message and syncs it; false when it could not (the broker
    // must then not acknowledge it).
    bool append(std::string_view topic, std::string_view payload);
    // Empties the journal when the persistence file was written after its
    // newest entry.
    void prune();
    std::size_t size() const { return entries_; }

private:
    std::string path_;
    std::string savedFile_;
    int fd_ = -1;
    std::size_t entries_ = 0;
    // When the newest entry was written, on the clock the file system stamps with.
    timespec newest_{};
};
