/*
 * Limits a field's text before a change by refusing it and after a change by cutting it.
 */
#include "personal/name/OVTextLengthRule.h"

#include "foundation/Graphemes.h"
#include "foundation/StringUtil.h"
#include "uikit/UITextField.h"

bool OVTextLengthRule::allowsChange(const UITextField& field, const std::string& replacement) const {
    if (replacement.empty()) return true;
    std::size_t length = str::utf16Length(field.text());
    // Composing text is not counted, so input methods can still work near the limit. The min keeps
    // the unsigned length from wrapping below zero.
    if (auto marked = field.markedTextRange()) length -= std::min<std::size_t>(length, marked->length);
    return length < limit_;
}

std::optional<std::string> OVTextLengthRule::cut(const std::string& text) const {
    std::string trimmed = str::trim(text);
    if (str::utf16Length(trimmed) <= limit_) return std::nullopt;
    return str::prefixOfWholeCharacters(trimmed, limit_);
}

std::string OVTextLengthRule::applyAfterChange(UITextField& field) const {
    // Replacing the text now would break off the composition.
    if (field.markedTextRange()) return field.text();
    if (auto shorter = cut(field.text())) field.setText(*shorter);
    return field.text();
}
