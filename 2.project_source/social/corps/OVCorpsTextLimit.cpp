/*
 * Tells callers when to hold off on the length check, and shortens text that is too long.
 */
#include "social/corps/OVCorpsTextLimit.h"

#include "foundation/Graphemes.h"
#include "foundation/StringUtil.h"
#include "uikit/UITextInputMode.h"

bool OVCorpsTextLimit::isComposing(const std::optional<NSRange>& marked) {
    // A marked range under another keyboard language does not count as composing.
    return marked.has_value() && UITextInputMode::currentPrimaryLanguage() == "zh-Hans";
}

std::optional<std::string> OVCorpsTextLimit::cut(const std::string& text, std::size_t limit) {
    if (str::utf16Length(text) <= limit) return std::nullopt;
    // With a limit of 15, 14 letters and a two-unit emoji make 16, so the emoji goes whole and 14
    // units remain.
    return str::prefixOfWholeCharacters(text, limit);
}
