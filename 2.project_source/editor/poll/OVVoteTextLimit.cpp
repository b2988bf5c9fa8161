/*
 * Applies the limit before a change and again after it.
 */
#include "editor/poll/OVVoteTextLimit.h"

#include "6_util/OVStrUtil.h"
#include "foundation/StringUtil.h"
#include "uikit/UITextField.h"

bool OVVoteTextLimit::shouldChange(const std::string& current, std::size_t markedLength,
                                   const std::string& replacement, std::size_t limit) {
    if (replacement.empty()) return true;
    const std::size_t length = str::utf16Length(current);
    // The sizes are unsigned, so a plain subtraction could wrap around.
    const std::size_t counted = length > markedLength ? length - markedLength : 0;
    // The replacement's length is not counted: with 9 of 10 used, 5 more pass here and
    // applyAfterChange() cuts the result.
    return counted < limit;
}

std::string OVVoteTextLimit::cutToLimit(const std::string& text, std::size_t limit) {
    return OVStrUtil::prefixOfWholeCharacters(str::trim(text), limit);
}

std::optional<std::string> OVVoteTextLimit::applyAfterChange(UITextField& field, std::size_t limit) {
    const std::string trimmed = str::trim(field.text());
    // Surrounding spaces alone never cause a cut.
    if (str::utf16Length(trimmed) <= limit) return std::nullopt;
    field.setText(cutToLimit(trimmed, limit));
    return field.text();
}
