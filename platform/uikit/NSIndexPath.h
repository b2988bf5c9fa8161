#pragma once
// A (section, row) position in a table or a (section, item) position in a
// collection view. A small value type: compared, ordered (section first) and
// hashed so that it can key maps and sets.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

using NSInteger = std::int64_t;

class NSIndexPath {
public:
    constexpr NSIndexPath() = default;
    constexpr NSIndexPath(NSInteger section, NSInteger row) : section_(section), row_(row) {}

    static constexpr NSIndexPath indexPathForRow(NSInteger row, NSInteger section) { return {section, row}; }
    static constexpr NSIndexPath indexPathForItem(NSInteger item, NSInteger section) { return {section, item}; }

    constexpr NSInteger section() const { return section_; }
    constexpr NSInteger row() const { return row_; }
    constexpr NSInteger item() const { return row_; }

    constexpr auto operator<=>(const NSIndexPath&) const = default;
    // "{section, row}", for test messages and logs.
    std::string description() const;

private:
    NSInteger section_ = 0;
    NSInteger row_ = 0;
};

// Keeps a set of index paths in step with rows (items) inserted (delta 1) or
// deleted (delta -1, which drops the row itself) at `row` of `section`, and
// with whole sections inserted or deleted.
void shiftIndexPathRows(std::set<NSIndexPath>& paths, NSInteger section, NSInteger row, NSInteger delta);
void shiftIndexPathSections(std::set<NSIndexPath>& paths, NSInteger section, NSInteger delta);

template <>
struct std::hash<NSIndexPath> {
    std::size_t operator()(const NSIndexPath& p) const noexcept {
        return std::hash<NSInteger>()(p.section()) * 1000003u ^ std::hash<NSInteger>()(p.row());
    }
};
