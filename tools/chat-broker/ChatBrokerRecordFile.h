#pragma once
// A file of checksummed records, each written and synced before the broker
// acknowledges what it records: the chat broker's journal of messages and its
// list of subscribers.
//
// Each record: the mark "OVJ1", the body's length and its CRC-32 (32-bit
// little-endian), then the body: the topic's length (32-bit little-endian),
// the topic, the payload. Reading skips a damaged record (a wrong length or
// checksum) and goes on at the next mark, so the good records after it are
// kept; what does not end in a good record is a record cut short by a crash.
//
// The journal's previous layout (before the mark and checksum) is read once:
// a run of records of topic length and payload length (32-bit little-endian),
// the topic (a uid), the payload; a record cut short by a crash ends it. A
// file that does not begin with the mark and whose first record reads so is
// in that layout: its records are kept and the file is written again in this
// one at the opening.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ChatBrokerRecordFile {
public:
    struct Record {
        std::string topic;
        std::string payload;
        bool operator==(const Record&) const = default;
    };
    // What reading dropped: damaged stretches followed by good records, and
    // the stretch after the last good record (a record cut short); and how
    // many records it read in the previous layout (kept, not dropped).
    struct Damage {
        std::size_t damaged = 0;
        std::size_t damagedBytes = 0;
        std::size_t cutBytes = 0;
        std::size_t previousLayoutRecords = 0;
        bool any() const { return damaged > 0 || cutBytes > 0; }
    };
    struct Decoded {
        std::vector<Record> records;
        Damage damage;
    };

    static Decoded decode(std::string_view bytes);
    static std::string encode(const Record& record);

    explicit ChatBrokerRecordFile(std::string path);
    ~ChatBrokerRecordFile();
    ChatBrokerRecordFile(const ChatBrokerRecordFile&) = delete;
    ChatBrokerRecordFile& operator=(const ChatBrokerRecordFile&) = delete;

    // Opens (creates) the file and reads its good records; a damaged file, or
    // one in the previous layout, is written again with only those. False
    // when it cannot be opened or read.
    bool open(std::vector<Record>* records, Damage* damage);
    // Appends one record and syncs it; on failure nothing of it stays.
    bool append(const Record& record);
    // Empties the file (synced with the next append).
    bool clear();
    // Replaces the content with `records`: a new file, synced, renamed into place.
    bool replace(const std::vector<Record>& records);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};
