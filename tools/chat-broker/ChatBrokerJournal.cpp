#include "ChatBrokerJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr std::size_t kChatJournalHeader = 8;

std::uint32_t chatJournalReadLength(const char* at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}

void chatJournalWriteLength(std::string& out, std::size_t length) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
}

// File times come from the kernel's coarse clock; the same clock stamps
// entries, so "written after" never holds for a save in the same tick.
timespec chatJournalNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

bool chatJournalAfter(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

bool chatJournalWriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

std::vector<ChatBrokerJournal::Entry> ChatBrokerJournal::decode(std::string_view bytes, std::size_t* used) {
    std::vector<Entry> entries;
    std::size_t at = 0;
    while (bytes.size() - at >= kChatJournalHeader) {
        const std::uint64_t topicLength = chatJournalReadLength(bytes.data() + at);
        const std::uint64_t payloadLength = chatJournalReadLength(bytes.data() + at + 4);
        if (topicLength + payloadLength > bytes.size() - at - kChatJournalHeader) break;
        const char* start = bytes.data() + at + kChatJournalHeader;
        entries.push_back({std::string(start, topicLength), std::string(start + topicLength, payloadLength)});
        at += kChatJournalHeader + topicLength + payloadLength;
    }
    if (used) *used = at;
    return entries;
}

std::string ChatBrokerJournal::encode(const Entry& entry) {
    std::string out;
    out.reserve(kChatJournalHeader + entry.topic.size() + entry.payload.size());
    chatJournalWriteLength(out, entry.topic.size());
    chatJournalWriteLength(out, entry.payload.size());
    out += entry.topic;
    out += entry.payload;
    return out;
}

ChatBrokerJournal::ChatBrokerJournal(std::string path, std::string savedFile)
    : path_(std::move(path)), savedFile_(std::move(savedFile)) {}

ChatBrokerJournal::~ChatBrokerJournal() {
    if (fd_ >= 0) ::close(fd_);
}

bool ChatBrokerJournal::open(std::vector<Entry>* left) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t used = 0;
    auto entries = decode(bytes, &used);
    // A record cut short goes, so that the next one follows the last whole one.
    if (used < bytes.size() && (::ftruncate(fd_, static_cast<off_t>(used)) != 0 || ::fsync(fd_) != 0)) return false;
    if (::lseek(fd_, 0, SEEK_END) < 0) return false;
    entries_ = entries.size();
    newest_ = chatJournalNow();
    if (left) *left = std::move(entries);
    return true;
}

bool ChatBrokerJournal::append(std::string_view topic, std::string_view payload) {
    if (fd_ < 0) return false;
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) return false;
    if (!chatJournalWriteAll(fd_, encode({std::string(topic), std::string(payload)})) || ::fdatasync(fd_) != 0) {
        // Nothing half-written stays for the next record to follow.
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, end);
        return false;
    }
    ++entries_;
    newest_ = chatJournalNow();
    return true;
}

void ChatBrokerJournal::prune() {
    if (fd_ < 0 || entries_ == 0) return;
    struct stat saved {};
    if (::stat(savedFile_.c_str(), &saved) != 0 || !chatJournalAfter(saved.st_mtim, newest_)) return;
    if (::ftruncate(fd_, 0) != 0) return;
    ::fdatasync(fd_);
    entries_ = 0;
}
