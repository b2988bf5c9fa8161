#pragma once
// The last search words of the search screens, newest first, kept in the
// temporary object cache under "local.search.history" (a file in the
// sandbox's caches), at most eight.
#include <cstddef>
#include <string>
#include <vector>

class OVSearchModel {
public:
    static constexpr std::size_t kSearchHistoryLimit = 8;
    static constexpr const char* kSearchHistoryKey = "local.search.history";

    // Stores an empty history first when none is stored.
    static std::vector<std::string> getSearchHistory();
    // Puts the word at the front; a word already there moves to the front;
    // the oldest falls off past eight.
    static void addSearchHistory(const std::string& word);
    static void cleanAllSearchHistory();
};
