#pragma once
// One regular-expression match: range 0 is the whole match, ranges 1... the
// capture groups, in UTF-16 units of the searched text; a group that took no
// part has location NSNotFound. The same pieces as UTF-8 texts in strings.
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/NSRange.h"

struct NSTextCheckingResult {
    std::vector<NSRange> ranges;
    std::vector<std::string> strings;  // "" for a group that took no part

    std::size_t numberOfRanges() const { return ranges.size(); }
    NSRange range() const { return rangeAtIndex(0); }
    NSRange rangeAtIndex(std::size_t index) const {
        return index < ranges.size() ? ranges[index] : NSRange{NSNotFound, 0};
    }
    std::string stringAtIndex(std::size_t index) const {
        return index < strings.size() ? strings[index] : std::string();
    }
};
