#include "editor/poll/OVVoteTextLimit.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "foundation/StringUtil.h"
#include "uikit/UITextField.h"

bool OVVoteTextLimit::shouldChange(const std::string& current, std::size_t markedLength,
                                   const std::string& replacement, std::size_t limit) {
    if (replacement.empty()) return true;
    const std::size_t length = str::utf16Length(current);
    const std::size_t counted = length > markedLength ? length - markedLength : 0;
    return counted < limit;
}

std::string OVVoteTextLimit::cutToLimit(const std::string& text, std::size_t limit) {
    const std::string trimmed = str::trim(text);
    if (str::utf16Length(trimmed) <= limit) return trimmed;
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(trimmed);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::int32_t end = 0;
    if (U_SUCCESS(status) && characters) {
        characters->setText(unicode);
        for (std::int32_t next = characters->next(); next != icu::BreakIterator::DONE; next = characters->next()) {
            if (static_cast<std::size_t>(next) > limit) break;
            end = next;
        }
    }
    std::string out;
    unicode.tempSubString(0, end).toUTF8String(out);
    return out;
}

std::optional<std::string> OVVoteTextLimit::applyAfterChange(UITextField& field, std::size_t limit) {
    const std::string trimmed = str::trim(field.text());
    if (str::utf16Length(trimmed) <= limit) return std::nullopt;
    field.setText(cutToLimit(trimmed, limit));
    return field.text();
}
