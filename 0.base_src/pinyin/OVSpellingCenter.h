#pragma once
// Full spellings and initials of texts (for grouping names by their first
// letter), cached and kept in the file "sc" of the documents folder. The
// cache is saved shortly after it changes, and holds at most 4999 texts: a
// new text beyond that evicts the oldest. Thread-safe.
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/NSObject.h"
#include "pinyin/OVSpellingUnit.h"

class OVSpellingCenter : public NSObject {
public:
    static constexpr std::size_t kSpellingCacheLimit = 4999;
    // Seconds between a change and its save (changes in between save once).
    static constexpr double kSpellingSaveDelay = 1.0;

    // Loads the cache file at creation.
    static Ref<OVSpellingCenter> sharedCenter();
    static void resetSharedCenterForTesting();

    // The documents folder's "sc".
    const std::string& filepath() const { return filepath_; }

    // Cached or freshly computed; null for an empty text. A unit with an empty
    // full or short spelling is returned but not cached.
    Ref<OVSpellingUnit> spellingForString(std::string_view text);
    // The first character of the full spelling; none when it is empty.
    std::optional<std::string> firstLetter(std::string_view text);
    // A new unit: for each character its pinyin (when not empty) appended to
    // the full spelling and its first letter to the short one, lower-cased.
    Ref<OVSpellingUnit> calcSpellingOfString(std::string_view text) const;
    // Writes the cache file now (atomically); false when it cannot be written.
    bool saveSpellingCache();
    std::size_t cachedCount() const;

    OVSpellingCenter();

private:
    void loadCache();
    void insertLocked(const std::string& text, const Ref<OVSpellingUnit>& unit);
    void scheduleSave();

    struct CacheEntry {
        Ref<OVSpellingUnit> unit;
        std::list<std::string>::iterator position;
    };

    mutable std::mutex mutex_;
    std::string filepath_;
    std::list<std::string> order_;  // oldest first
    std::unordered_map<std::string, CacheEntry> cache_;
    bool saveScheduled_ = false;
};
