#include "ChatBrokerRecordFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "ChatBrokerRules.h"

namespace {
constexpr std::string_view kRecordFileMark = "OVJ1";
constexpr std::size_t kRecordFileHeader = 12;  // mark, length, CRC-32
constexpr std::size_t kRecordFilePreviousHeader = 8;  // topic length, payload length

// CRC-32 as zlib computes it (the polynomial of gzip and PNG).
std::uint32_t recordFileCrc(std::string_view bytes) {
    return static_cast<std::uint32_t>(::crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::uint32_t recordFileRead32(const char* at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}

void recordFileWrite32(std::string& out, std::size_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The record whose mark is at the start of `bytes`, when it is whole and its checksum holds.
bool recordFileReadOne(std::string_view bytes, ChatBrokerRecordFile::Record* record, std::size_t* length) {
    if (bytes.size() < kRecordFileHeader || bytes.substr(0, kRecordFileMark.size()) != kRecordFileMark) return false;
    const std::uint64_t bodyLength = recordFileRead32(bytes.data() + 4);
    if (bodyLength < 4 || bodyLength > bytes.size() - kRecordFileHeader) return false;
    const std::string_view body = bytes.substr(kRecordFileHeader, bodyLength);
    if (recordFileCrc(body) != recordFileRead32(bytes.data() + 8)) return false;
    const std::uint64_t topicLength = recordFileRead32(body.data());
    if (topicLength > body.size() - 4) return false;
    record->topic.assign(body.substr(4, topicLength));
    record->payload.assign(body.substr(4 + topicLength));
    *length = kRecordFileHeader + bodyLength;
    return true;
}

// A topic every version that wrote the previous layout took for a uid's:
// 1 to 19 digits, no leading zero.
bool recordFilePreviousTopic(std::string_view topic) {
    if (topic.empty() || topic.size() > 19 || (topic.size() > 1 && topic.front() == '0')) return false;
    return std::all_of(topic.begin(), topic.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The records of the previous layout at the start of `bytes`, up to the first
// one cut short or not as the broker wrote them (a uid topic, a payload the
// rules allowed); `used` gets the length they take.
std::vector<ChatBrokerRecordFile::Record> recordFileReadPrevious(std::string_view bytes, std::size_t* used) {
    std::vector<ChatBrokerRecordFile::Record> records;
    std::size_t at = 0;
    while (bytes.size() - at >= kRecordFilePreviousHeader) {
        const std::uint64_t topicLength = recordFileRead32(bytes.data() + at);
        const std::uint64_t payloadLength = recordFileRead32(bytes.data() + at + 4);
        if (payloadLength > kChatBrokerMaxPayload ||
            topicLength + payloadLength > bytes.size() - at - kRecordFilePreviousHeader) {
            break;
        }
        const std::string_view topic = bytes.substr(at + kRecordFilePreviousHeader, topicLength);
        if (!recordFilePreviousTopic(topic)) break;
        records.push_back({std::string(topic), std::string(bytes.substr(at + kRecordFilePreviousHeader + topicLength,
                                                                        payloadLength))});
        at += kRecordFilePreviousHeader + topicLength + payloadLength;
    }
    *used = at;
    return records;
}

bool recordFileWriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool recordFileReadAll(int fd, std::string* bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes->append(buffer, static_cast<std::size_t>(n));
    }
}

// The folder's entry of a renamed file is on the disk once the folder is synced.
void recordFileSyncFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

ChatBrokerRecordFile::Decoded ChatBrokerRecordFile::decode(std::string_view bytes) {
    Decoded decoded;
    if (bytes.substr(0, kRecordFileMark.size()) != kRecordFileMark) {
        std::size_t used = 0;
        decoded.records = recordFileReadPrevious(bytes, &used);
        if (!decoded.records.empty()) {
            decoded.damage.previousLayoutRecords = decoded.records.size();
            decoded.damage.cutBytes = bytes.size() - used;
            return decoded;
        }
    }
    std::size_t at = 0;
    std::size_t badFrom = std::string_view::npos;  // start of the stretch being skipped
    while (at < bytes.size()) {
        Record record;
        std::size_t length = 0;
        if (recordFileReadOne(bytes.substr(at), &record, &length)) {
            if (badFrom != std::string_view::npos) {
                ++decoded.damage.damaged;
                decoded.damage.damagedBytes += at - badFrom;
                badFrom = std::string_view::npos;
            }
            decoded.records.push_back(std::move(record));
            at += length;
            continue;
        }
        if (badFrom == std::string_view::npos) badFrom = at;
        const std::size_t next = bytes.find(kRecordFileMark, at + 1);
        at = next == std::string_view::npos ? bytes.size() : next;
    }
    if (badFrom != std::string_view::npos) decoded.damage.cutBytes = bytes.size() - badFrom;
    return decoded;
}

std::string ChatBrokerRecordFile::encode(const Record& record) {
    std::string body;
    body.reserve(4 + record.topic.size() + record.payload.size());
    recordFileWrite32(body, record.topic.size());
    body += record.topic;
    body += record.payload;
    std::string out(kRecordFileMark);
    recordFileWrite32(out, body.size());
    recordFileWrite32(out, recordFileCrc(body));
    return out + body;
}

ChatBrokerRecordFile::ChatBrokerRecordFile(std::string path) : path_(std::move(path)) {}

ChatBrokerRecordFile::~ChatBrokerRecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool ChatBrokerRecordFile::open(std::vector<Record>* records, Damage* damage) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    std::string bytes;
    if (!recordFileReadAll(fd_, &bytes)) return false;
    Decoded decoded = decode(bytes);
    // What was dropped goes from the file too, so that the next record follows
    // a good one; records of the previous layout are written in this one.
    if ((decoded.damage.any() || decoded.damage.previousLayoutRecords > 0) && !replace(decoded.records)) return false;
    if (::lseek(fd_, 0, SEEK_END) < 0) return false;
    if (damage) *damage = decoded.damage;
    if (records) *records = std::move(decoded.records);
    return true;
}

bool ChatBrokerRecordFile::append(const Record& record) {
    if (fd_ < 0) return false;
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) return false;
    if (!recordFileWriteAll(fd_, encode(record)) || ::fdatasync(fd_) != 0) {
        // Nothing half-written stays for the next record to follow.
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, end);
        return false;
    }
    return true;
}

// Not synced: the next append's sync carries the new length, and records that
// came back after a crash would only be published again (receivers drop them).
bool ChatBrokerRecordFile::clear() { return fd_ >= 0 && ::ftruncate(fd_, 0) == 0; }

bool ChatBrokerRecordFile::replace(const std::vector<Record>& records) {
    if (fd_ < 0) return false;
    const std::string fresh = path_ + ".new";
    const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::string bytes;
    for (const auto& record : records) bytes += encode(record);
    if (!recordFileWriteAll(fd, bytes) || ::fsync(fd) != 0 || ::rename(fresh.c_str(), path_.c_str()) != 0) {
        ::close(fd);
        ::unlink(fresh.c_str());
        return false;
    }
    recordFileSyncFolder(path_);
    ::close(fd_);
    fd_ = fd;
    return ::lseek(fd_, 0, SEEK_END) >= 0;
}
