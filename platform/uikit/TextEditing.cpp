/*
 * Edits UTF-8 strings by UTF-16 ranges: text is converted where single units must be examined or
 * changed, and ranges are cut to its length before use.
 */
#include "uikit/TextEditing.h"

#include "foundation/StringUtil.h"

namespace text_editing {

std::string replace(std::string_view text, NSRange range, std::string_view replacement) {
    auto u16 = str::utf8ToUtf16(text);
    std::size_t start = std::min(range.location, u16.size());
    // Subtracting the clamped start avoids computing location + length, which could overflow for a
    // huge length.
    std::size_t length = std::min(range.length, u16.size() - start);
    u16.replace(start, length, str::utf8ToUtf16(replacement));
    return str::utf16ToUtf8(u16);
}

NSRange clampRange(std::string_view text, NSRange range) {
    std::size_t length = str::utf16Length(text);
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    return range;
}

NSRange backspaceRange(std::string_view text, NSRange selection) {
    auto u16 = str::utf8ToUtf16(text);
    std::size_t cursor = std::min(selection.location, u16.size());
    if (selection.length > 0) return NSRange{cursor, std::min(selection.length, u16.size() - cursor)};
    if (cursor == 0) return NSRange{0, 0};
    // Removing half a surrogate pair would leave invalid UTF-16. For "a" followed by one emoji and
    // the cursor at 3, the result is {1, 2}.
    bool pair = cursor >= 2 && (u16[cursor - 1] >= 0xDC00 && u16[cursor - 1] <= 0xDFFF) &&
                (u16[cursor - 2] >= 0xD800 && u16[cursor - 2] <= 0xDBFF);
    std::size_t length = pair ? 2 : 1;
    return NSRange{cursor - length, length};
}

std::string bullets(std::string_view text) {
    auto u16 = str::utf8ToUtf16(text);
    std::string out;
    for (std::size_t i = 0; i < u16.size(); ++i) {
        // The high half already produced the bullet; a lone surrogate still gets its own.
        if (u16[i] >= 0xDC00 && u16[i] <= 0xDFFF && i > 0 && u16[i - 1] >= 0xD800 && u16[i - 1] <= 0xDBFF) continue;
        out += "\xE2\x80\xA2";
    }
    return out;
}

}  // namespace text_editing
