#pragma once
// The sensitive-word filter of names and free texts, which the editors
// consult. It is inert: no text matches and replacement gives the text back
// unchanged, so every name and text passes as typed (a plain word list also
// hit ordinary words, "窗外挂着一幅画" lost "外挂"). The word list, the
// property list "sensitive_words" of the framework bundle, is still loaded
// on first use for whoever reads it; the two operations do not consult it.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVKeywordFilterUtil : public NSObject {
public:
    static Ref<OVKeywordFilterUtil> sharedInstance();

    // Always false.
    bool isMatchSensitiveWord(const std::string& text);
    // The text, unchanged.
    std::string matchSensitiveWord(const std::string& text, const std::string& replacement);
    // The word list; none when the file is missing or is not an array of texts.
    std::optional<std::vector<std::string>> keywords();

private:
    std::mutex mutex_;
    bool loaded_ = false;
    std::optional<std::vector<std::string>> keywords_;
};
