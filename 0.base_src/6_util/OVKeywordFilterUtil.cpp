/*
 * Reads a word list from a bundled property list on first request and keeps the result under a
 * mutex for later callers. The match and replace operations touch neither the list nor the lock.
 */
#include "6_util/OVKeywordFilterUtil.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/Log.h"
#include "core/Value.h"
#include "storage/PropertyList.h"

Ref<OVKeywordFilterUtil> OVKeywordFilterUtil::sharedInstance() {
    static const Ref<OVKeywordFilterUtil> filter = New<OVKeywordFilterUtil>();
    return filter;
}

std::optional<std::vector<std::string>> OVKeywordFilterUtil::keywords() {
    std::lock_guard lock(mutex_);
    if (!loaded_) {
        // Set before reading, so a missing or malformed file is not tried again; later calls give
        // none as well.
        loaded_ = true;
        const auto path = NSBundle_Orvyn::ovGameBundlePathForResource("sensitive_words", "plist");
        std::optional<Value> list = path ? PropertyList::read(*path) : std::nullopt;
        if (list && list->is_array()) {
            std::vector<std::string> words;
            for (const Value& item : *list) {
                // Empty words would match everywhere; other types are skipped.
                if (item.is_string() && !item.get<std::string>().empty()) words.push_back(item.get<std::string>());
            }
            // An array whose items were all skipped gives an empty list, not none.
            keywords_ = words;
        } else if (path) {
            Log::warning("OVKeywordFilterUtil", "the sensitive word list is not an array of texts");
        }
    }
    return keywords_;
}

bool OVKeywordFilterUtil::isMatchSensitiveWord(const std::string&) { return false; }

std::string OVKeywordFilterUtil::matchSensitiveWord(const std::string& text, const std::string&) { return text; }
