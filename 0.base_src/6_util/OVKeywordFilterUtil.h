#pragma once
// The sensitive-word filter of names and free texts. The word list is the
// property list "sensitive_words" of the framework bundle (an array of
// texts), loaded on first use; without it nothing matches.
//
// Rule: a word matches wherever it occurs in the text, Latin letters without
// regard to case; replacement walks the text from the left and at each place
// takes the longest word that starts there, so overlapping words are covered
// once and nothing of a word is left visible.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVKeywordFilterUtil : public NSObject {
public:
    static Ref<OVKeywordFilterUtil> sharedInstance();

    bool isMatchSensitiveWord(const std::string& text);
    // The text with every listed word replaced by `replacement` (one per word).
    std::string matchSensitiveWord(const std::string& text, const std::string& replacement);
    // The word list; none when the file is missing or is not an array of texts.
    std::optional<std::vector<std::string>> keywords();

private:
    // Length in bytes of the longest word at `at`; 0 when none.
    size_t longestWordAt(const std::string& foldedText, size_t at);

    std::mutex mutex_;
    bool loaded_ = false;
    std::optional<std::vector<std::string>> keywords_;
    std::vector<std::string> foldedKeywords_;
};
