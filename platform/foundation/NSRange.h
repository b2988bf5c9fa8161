#pragma once
// A range of UTF-16 units in a text (what the platform counts in ranges and
// lengths), or of elements in a list.
#include <cstddef>
#include <limits>

constexpr std::size_t NSNotFound = std::numeric_limits<std::size_t>::max();

struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const NSRange&) const = default;
};

inline NSRange NSMakeRange(std::size_t location, std::size_t length) { return NSRange{location, length}; }
