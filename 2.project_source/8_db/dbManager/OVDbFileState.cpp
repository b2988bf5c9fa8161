/*
 * Takes a fingerprint of a database file, converts it to and from a stored dictionary, and decides
 * whether a result read from the file still belongs to it. The order of calls matters: now()
 * first, then of(), then the reading itself, and heldSince() last, which takes a second
 * fingerprint and compares it with the first. The replaceable clock is the only state shared
 * between calls, and it is atomic.
 */
#include "8_db/dbManager/OVDbFileState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "core/Value.h"
#include "storage/PropertyList.h"

namespace {
constexpr const char* kOVDbFileStateDevice = "device";
constexpr const char* kOVDbFileStateInode = "inode";
constexpr const char* kOVDbFileStateSize = "size";
constexpr const char* kOVDbFileStateModified = "modified";
constexpr const char* kOVDbFileStateModifiedNs = "modifiedNs";
constexpr const char* kOVDbFileStateChanged = "changed";
constexpr const char* kOVDbFileStateChangedNs = "changedNs";
constexpr const char* kOVDbFileStateHeader = "header";
// Must equal the number of keys toValue() writes, because fromValue() rejects a dictionary of any
// other size.
constexpr std::size_t kOVDbFileStateKeyCount = 8;
constexpr std::int64_t kOVDbFileStateNanosecondsPerSecond = 1'000'000'000;

// A sidecar that is absent or has zero length counts as holding no data, so a leftover empty
// journal does not prevent a state.
bool ovDbFileStateSidecarHoldsData(const std::string& path) {
    struct stat sidecar {};
    return ::stat(path.c_str(), &sidecar) == 0 && sidecar.st_size > 0;
}

// A non-negative number may be held as signed or unsigned, so both forms are accepted; negatives,
// fractions and other types give none.
std::optional<std::uint64_t> ovDbFileStateUnsigned(const Value& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(it->get<std::int64_t>());
    return std::nullopt;
}

std::atomic<OVDbFileState::Clock> ovDbFileStateClock{nullptr};

// The limit is inclusive and must not be negative, since it is cast to unsigned. With 999999999 as
// the limit, 999999999 passes and 1000000000 gives none.
std::optional<std::int64_t> ovDbFileStateCount(const Value& object, const char* key, std::int64_t limit) {
    auto value = ovDbFileStateUnsigned(object, key);
    if (!value || *value > static_cast<std::uint64_t>(limit)) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}
}  // namespace

std::optional<OVDbFileState> OVDbFileState::of(const std::string& path) {
    // Not blocking: a pipe or device put at the path must not hold the launch.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    OVDbFileState state;
    struct stat file {};
    // Asking the open descriptor rather than the path ties the attributes and the header to the
    // same file, even if another one is renamed into place meanwhile.
    bool read = ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode);
    std::size_t got = 0;
    // One pread may deliver less than asked: after 60 bytes the next call asks for 40 at offset
    // 60. End of file stops the loop without an error, so the header of a shorter file keeps zeros
    // at its end.
    while (read && got < state.header_.size()) {
        const ssize_t n = ::pread(fd, state.header_.data() + got, state.header_.size() - got, static_cast<off_t>(got));
        if (n < 0) read = false;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!read || got == 0) return std::nullopt;
    if (ovDbFileStateSidecarHoldsData(path + "-journal") || ovDbFileStateSidecarHoldsData(path + "-wal"))
        return std::nullopt;
    state.device_ = static_cast<std::uint64_t>(file.st_dev);
    state.inode_ = static_cast<std::uint64_t>(file.st_ino);
    state.size_ = static_cast<std::int64_t>(file.st_size);
    state.modifiedSeconds_ = static_cast<std::int64_t>(file.st_mtim.tv_sec);
    state.modifiedNanoseconds_ = static_cast<std::int64_t>(file.st_mtim.tv_nsec);
    state.changedSeconds_ = static_cast<std::int64_t>(file.st_ctim.tv_sec);
    state.changedNanoseconds_ = static_cast<std::int64_t>(file.st_ctim.tv_nsec);
    return state;
}

Value OVDbFileState::toValue() const {
    Value value = Value::object();
    value[kOVDbFileStateDevice] = device_;
    value[kOVDbFileStateInode] = inode_;
    value[kOVDbFileStateSize] = size_;
    value[kOVDbFileStateModified] = modifiedSeconds_;
    value[kOVDbFileStateModifiedNs] = modifiedNanoseconds_;
    value[kOVDbFileStateChanged] = changedSeconds_;
    value[kOVDbFileStateChangedNs] = changedNanoseconds_;
    value[kOVDbFileStateHeader] = PropertyList::dataValue(Bytes(header_.begin(), header_.end()));
    return value;
}

std::optional<OVDbFileState> OVDbFileState::fromValue(const Value& value) {
    // The exact size together with the eight lookups below rules out extra keys as well as missing
    // ones.
    if (!value.is_object() || value.size() != kOVDbFileStateKeyCount) return std::nullopt;
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const auto device = ovDbFileStateUnsigned(value, kOVDbFileStateDevice);
    const auto inode = ovDbFileStateUnsigned(value, kOVDbFileStateInode);
    const auto size = ovDbFileStateCount(value, kOVDbFileStateSize, kMax);
    const auto modified = ovDbFileStateCount(value, kOVDbFileStateModified, kMax);
    const auto modifiedNs =
        ovDbFileStateCount(value, kOVDbFileStateModifiedNs, kOVDbFileStateNanosecondsPerSecond - 1);
    const auto changed = ovDbFileStateCount(value, kOVDbFileStateChanged, kMax);
    const auto changedNs = ovDbFileStateCount(value, kOVDbFileStateChangedNs, kOVDbFileStateNanosecondsPerSecond - 1);
    auto header = value.find(kOVDbFileStateHeader);
    if (!device || !inode || !size || !modified || !modifiedNs || !changed || !changedNs || header == value.end())
        return std::nullopt;
    const auto bytes = PropertyList::dataBytes(*header);
    OVDbFileState state;
    // The length must match before the copy, which would otherwise run past the fixed array or
    // leave part of it unset.
    if (!bytes || bytes->size() != state.header_.size()) return std::nullopt;
    std::copy(bytes->begin(), bytes->end(), state.header_.begin());
    state.device_ = *device;
    state.inode_ = *inode;
    state.size_ = *size;
    state.modifiedSeconds_ = *modified;
    state.modifiedNanoseconds_ = *modifiedNs;
    state.changedSeconds_ = *changed;
    state.changedNanoseconds_ = *changedNs;
    return state;
}

timespec OVDbFileState::now() {
    // The pointer is loaded once, so a concurrent setClock() cannot make it null between the test
    // and the call.
    if (auto clock = ovDbFileStateClock.load()) return clock();
    // A finer clock could run ahead of the file system's stamps, and a write made after the start
    // could then look older than it.
    timespec instant{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &instant);
    return instant;
}

void OVDbFileState::setClock(Clock clock) { ovDbFileStateClock.store(clock); }

bool OVDbFileState::changedBefore(const timespec& instant) const {
    // Strictly earlier: a change at 10 s 500 ns is before 10 s 501 ns, but not before 10 s 500 ns,
    // where a later write could share the stamp.
    return changedSeconds_ < instant.tv_sec ||
           (changedSeconds_ == instant.tv_sec && changedNanoseconds_ < instant.tv_nsec);
}

bool OVDbFileState::heldSince(const std::string& path, const timespec& started) const {
    // The cheap time test comes first and spares reading the file again. When of() gives none, the
    // comparison is false, so a vanished file or a new journal also ends the hold.
    return changedBefore(started) && of(path) == *this;
}
