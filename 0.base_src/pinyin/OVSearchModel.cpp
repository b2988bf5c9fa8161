/*
 * Keeps the search history as one list under one cache key. Every change reads the whole list,
 * edits it in memory and stores it back.
 */
#include "pinyin/OVSearchModel.h"

#include <algorithm>

#include "core/Value.h"
#include "hud/ObjectCache+OVAdd.h"
#include "network/cache/ObjectCache.h"

namespace {

void storeSearchHistory(const std::vector<std::string>& words) {
    Value list = Value::array();
    for (const auto& word : words) list.push_back(word);
    ObjectCache_OVAdd::TemporaryCache().setObject(list, OVSearchModel::kSearchHistoryKey);
}

}  // namespace

std::vector<std::string> OVSearchModel::getSearchHistory() {
    const auto stored = ObjectCache_OVAdd::TemporaryCache().objectForKey(kSearchHistoryKey);
    if (!stored) {
        storeSearchHistory({});
        return {};
    }
    // Entries that are not texts (a damaged file) are left out.
    std::vector<std::string> words;
    // A stored value that is not an array counts as an empty history.
    if (stored->is_array()) {
        for (const auto& entry : *stored) {
            if (entry.is_string()) words.push_back(entry.get<std::string>());
        }
    }
    return words;
}

void OVSearchModel::addSearchHistory(const std::string& word) {
    auto words = getSearchHistory();
    // Removing before inserting keeps each word once: [a, b, c] with c added becomes [c, a, b].
    // The match is exact, so case matters.
    words.erase(std::remove(words.begin(), words.end(), word), words.end());
    words.insert(words.begin(), word);
    // Cuts from the end, where the oldest word stands.
    if (words.size() > kSearchHistoryLimit) words.resize(kSearchHistoryLimit);
    storeSearchHistory(words);
}

void OVSearchModel::cleanAllSearchHistory() { storeSearchHistory({}); }
