#include "6_util/OVKeywordFilterUtil.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "core/Log.h"
#include "core/Value.h"
#include "storage/PropertyList.h"

namespace {
std::string foldKeywordCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
}  // namespace

Ref<OVKeywordFilterUtil> OVKeywordFilterUtil::sharedInstance() {
    static const Ref<OVKeywordFilterUtil> filter = New<OVKeywordFilterUtil>();
    return filter;
}

std::optional<std::vector<std::string>> OVKeywordFilterUtil::keywords() {
    std::lock_guard lock(mutex_);
    if (!loaded_) {
        loaded_ = true;
        const auto path = NSBundle_Orvyn::ovGameBundlePathForResource("sensitive_words", "plist");
        std::optional<Value> list = path ? PropertyList::read(*path) : std::nullopt;
        if (list && list->is_array()) {
            std::vector<std::string> words;
            for (const Value& item : *list) {
                // Empty words would match everywhere; other types are skipped.
                if (item.is_string() && !item.get<std::string>().empty()) words.push_back(item.get<std::string>());
            }
            keywords_ = words;
            for (const std::string& word : words) foldedKeywords_.push_back(foldKeywordCase(word));
            // Longest first, so the first hit at a place is the longest.
            std::stable_sort(foldedKeywords_.begin(), foldedKeywords_.end(),
                             [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        } else if (path) {
            Log::warning("OVKeywordFilterUtil", "the sensitive word list is not an array of texts");
        }
    }
    return keywords_;
}

size_t OVKeywordFilterUtil::longestWordAt(const std::string& foldedText, size_t at) {
    for (const std::string& word : foldedKeywords_) {
        if (foldedText.compare(at, word.size(), word) == 0) return word.size();
    }
    return 0;
}

bool OVKeywordFilterUtil::isMatchSensitiveWord(const std::string& text) {
    keywords();
    const std::string folded = foldKeywordCase(text);
    return std::any_of(foldedKeywords_.begin(), foldedKeywords_.end(),
                       [&](const std::string& word) { return folded.find(word) != std::string::npos; });
}

std::string OVKeywordFilterUtil::matchSensitiveWord(const std::string& text, const std::string& replacement) {
    keywords();
    if (foldedKeywords_.empty() || text.empty()) return text;
    const std::string folded = foldKeywordCase(text);
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = longestWordAt(folded, at);
        if (length > 0) {
            out += replacement;
            at += length;
        } else {
            out += text[at++];
        }
    }
    return out;
}
