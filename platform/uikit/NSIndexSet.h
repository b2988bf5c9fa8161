#pragma once
// An ordered set of non-negative indexes (sections to reload, insert or
// delete). A value type.
#include <initializer_list>
#include <set>

#include "uikit/NSIndexPath.h"

class NSIndexSet {
public:
    NSIndexSet() = default;
    NSIndexSet(std::initializer_list<NSInteger> indexes);
    static NSIndexSet indexSetWithIndex(NSInteger index) { return NSIndexSet{index}; }
    // location, location + 1, ... location + length - 1.
    static NSIndexSet indexSetWithIndexesInRange(NSInteger location, NSInteger length);

    void addIndex(NSInteger index);
    void removeIndex(NSInteger index) { indexes_.erase(index); }
    bool containsIndex(NSInteger index) const { return indexes_.count(index) != 0; }
    std::size_t count() const { return indexes_.size(); }
    // -1 when empty (the platform's NSNotFound is not needed here).
    NSInteger firstIndex() const { return indexes_.empty() ? -1 : *indexes_.begin(); }
    NSInteger lastIndex() const { return indexes_.empty() ? -1 : *indexes_.rbegin(); }
    // In ascending order.
    auto begin() const { return indexes_.begin(); }
    auto end() const { return indexes_.end(); }
    bool operator==(const NSIndexSet&) const = default;

private:
    std::set<NSInteger> indexes_;
};
