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
        // Names measured once: the sort compares each several times.
        std::vector<Named> all;
        all.reserve(static_cast<std::size_t>(end - begin));
        for (const Entry* entry = begin; entry != end; ++entry) all.push_back({std::string_view(entry->name), entry});
        std::stable_sort(all.begin(), all.end(), [](const Named& a, const Named& b) { return a.name < b.name; });
        sorted_.reserve(all.size());
        for (const Named& named : all) {
            if (!sorted_.empty() && sorted_.back().name == named.name)
                sorted_.back() = named;  // the stable sort keeps the later linked one after
            else
                sorted_.push_back(named);
        }
    }

    const Entry* find(std::string_view name) const {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                                   [](const Named& named, std::string_view key) { return named.name < key; });
        return it != sorted_.end() && it->name == name ? it->entry : nullptr;
    }

    // One entry per name, by name.
    std::vector<const Entry*> entries() const {
        std::vector<const Entry*> out;
        out.reserve(sorted_.size());
        for (const Named& named : sorted_) out.push_back(named.entry);
        return out;
    }

private:
    struct Named {
        std::string_view name;
        const Entry* entry;
    };

    std::vector<Named> sorted_;
};
