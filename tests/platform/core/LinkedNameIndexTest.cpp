/*
 * Checks that an index built over a range of named entries finds them by exact name and lists each
 * name once in sorted order. The index takes a begin and an end pointer into a static array, and
 * the tests read it back through find() and entries(). Repeated names and ranges that hold nothing
 * are the edge cases covered.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/LinkedNameIndex.h"

namespace {

struct LinkedNameIndexProbeEntry {
    char name[16];
    int value;
};

std::vector<std::string> linkedIndexNames(const LinkedNameIndex<LinkedNameIndexProbeEntry>& index) {
    std::vector<std::string> names;
    // Keeps the order and any repeats that entries() gives, so one vector comparison checks both.
    for (const auto* entry : index.entries()) names.emplace_back(entry->name);
    return names;
}

TEST(LinkedNameIndex, FindsEveryNameAndTheLastLinkedOfRepeatedOnes) {
    // In link order: "beta" twice and "alpha" three times; the later ones win.
    static const LinkedNameIndexProbeEntry entries[] = {
        {"beta", 1}, {"alpha", 2}, {"gamma", 3}, {"alpha", 4}, {"beta", 5}, {"alpha", 6}, {"al", 7},
    };
    LinkedNameIndex<LinkedNameIndexProbeEntry> index(std::begin(entries), std::end(entries));
    EXPECT_EQ(linkedIndexNames(index), (std::vector<std::string>{"al", "alpha", "beta", "gamma"}));
    struct Case {
        const char* name;
        // The zero works as a marker, so no entry in the table above may use it as its value.
        int value;  // 0: not found
    };
    // "a" and "alphas" are shorter and longer than linked names, so a prefix match would fail
    // here.
    for (const Case& c : {Case{"alpha", 6}, Case{"beta", 5}, Case{"gamma", 3}, Case{"al", 7}, Case{"a", 0},
                          Case{"alphas", 0}, Case{"", 0}, Case{"zeta", 0}}) {
        const LinkedNameIndexProbeEntry* found = index.find(c.name);
        if (c.value == 0) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->value, c.value) << c.name;
        }
    }
}

TEST(LinkedNameIndex, NoEntriesLinked) {
    LinkedNameIndex<LinkedNameIndexProbeEntry> none(nullptr, nullptr);
    EXPECT_TRUE(none.entries().empty());
    EXPECT_EQ(none.find("alpha"), nullptr);
    static const LinkedNameIndexProbeEntry one[] = {{"alpha", 1}};
    // Begin equals end, so the range is empty although the pointers are not null.
    LinkedNameIndex<LinkedNameIndexProbeEntry> empty(std::begin(one), std::begin(one));
    EXPECT_EQ(empty.find("alpha"), nullptr);
}

}  // namespace
