#pragma once
// One state of a database file, told without reading it all: its identity
// (device, inode), size, modification and change times in nanoseconds, and
// SQLite's 100-byte header (which holds the change counter every committed
// write bumps). Any write through the file system moves the change time,
// which no file operation can set back, so an equal state means the file was not
// written since, provided the state was taken after the clock had passed the
// change time: a write within the same tick of the file system's clock may
// get the same time (heldSince).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <time.h>

#include "core/ValueFwd.h"

class OVDbFileState {
public:
    // Nothing when the state cannot be told: no regular file, an unreadable
    // header, or a journal or write-ahead log beside the file (it holds pages
    // a reader would see too, or a transaction not yet rolled back).
    static std::optional<OVDbFileState> of(const std::string& path);

    // The stored form, a dictionary of integers and the header's data.
    Value toValue() const;
    // Strict: anything but exactly the stored form (a missing or extra key, a
    // wrong type, a negative number, a header of another length) is nothing.
    static std::optional<OVDbFileState> fromValue(const Value& value);

    bool operator==(const OVDbFileState& other) const = default;

    // The clock the file system stamps changes with (coarse real time); read
    // it before taking a state that is to be kept.
    using Clock = timespec (*)();
    static timespec now();
    // Tests stand a clock in; none puts the system's back.
    static void setClock(Clock clock);
    // True when what was read of the file at `path` since `started` (now(),
    // read before this state was taken) belongs to this state, so a result
    // drawn from it may be kept for the state: the file's last change is older
    // than `started` (every later write then gets a later change time) and the
    // file is still in this state.
    bool heldSince(const std::string& path, const timespec& started) const;

private:
    bool changedBefore(const timespec& instant) const;

    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    std::int64_t size_ = 0;
    std::int64_t modifiedSeconds_ = 0;
    std::int64_t modifiedNanoseconds_ = 0;
    std::int64_t changedSeconds_ = 0;
    std::int64_t changedNanoseconds_ = 0;
    std::array<std::uint8_t, 100> header_{};
};
