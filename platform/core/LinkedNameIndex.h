#pragma once
// An index by name over the entries a registration macro wrote as constant
// data into one section of the executable: the linker gathers them, and the
// index is built when first asked instead of by a static initialiser per
// file. Of entries with equal names the one linked last wins, as the last of
// such initialisers would have.
#include <algorithm>
#include <string_view>
#include <vector>

template <class Entry>
class LinkedNameIndex {
public:
    // [begin, end) may be empty or null (no entry linked at all).
    LinkedNameIndex(const Entry* begin, const Entry* end) {
        if (!begin || !end || end <= begin) return;
        std::vector<const Entry*> all;
        all.reserve(static_cast<std::size_t>(end - begin));
        for (const Entry* entry = begin; entry != end; ++entry) all.push_back(entry);
        std::stable_sort(all.begin(), all.end(),
                         [](const Entry* a, const Entry* b) { return nameOf(a) < nameOf(b); });
        sorted_.reserve(all.size());
        for (const Entry* entry : all) {
            if (!sorted_.empty() && nameOf(sorted_.back()) == nameOf(entry))
                sorted_.back() = entry;  // the stable sort keeps the later linked one after
            else
                sorted_.push_back(entry);
        }
    }

    const Entry* find(std::string_view name) const {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                                   [](const Entry* entry, std::string_view key) { return nameOf(entry) < key; });
        return it != sorted_.end() && nameOf(*it) == name ? *it : nullptr;
    }

    // One entry per name, by name.
    const std::vector<const Entry*>& entries() const { return sorted_; }

private:
    static std::string_view nameOf(const Entry* entry) { return std::string_view(entry->name); }

    std::vector<const Entry*> sorted_;
};
