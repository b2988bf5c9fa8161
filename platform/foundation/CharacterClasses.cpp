#include "foundation/CharacterClasses.h"

#include <unicode/uchar.h>

#include "foundation/IcuBridge.h"

namespace str {

namespace {

template <class Pred>
bool anyCharacter(std::string_view s, Pred pred) {
    const icu::UnicodeString text = icubridge::toIcu(s);
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        if (pred(c)) return true;
        i += U16_LENGTH(c);
    }
    return false;
}

// Symbols that draw nothing, or a box in place of what is missing.
bool isBlankLookingSymbol(UChar32 c) { return c == 0x2800 || c == 0xFFFC; }

}  // namespace

bool containsControlOrFormat(std::string_view s) {
    return anyCharacter(s, [](UChar32 c) {
        const auto type = u_charType(c);
        return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
    });
}

bool hasHiddenOrReorderingCharacter(std::string_view s) {
    UChar32 before = U_SENTINEL;
    return anyCharacter(s, [&before](UChar32 c) {
        const auto type = u_charType(c);
        // The text and emoji presentation selectors choose how an emoji
        // looks; after anything else they only hide in the text.
        const bool strayPresentation = (c == 0xFE0E || c == 0xFE0F) &&
                                       (before == U_SENTINEL || !u_hasBinaryProperty(before, UCHAR_EMOJI));
        before = c;
        return type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
               u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) || isBlankLookingSymbol(c) || strayPresentation ||
               (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) &&
                !u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR));
    });
}

bool hasSpace(std::string_view s) {
    return anyCharacter(s, [](UChar32 c) { return u_charType(c) == U_SPACE_SEPARATOR; });
}

bool hasVisibleCharacter(std::string_view s) {
    return anyCharacter(s, [](UChar32 c) {
        const auto type = u_charType(c);
        return !u_isUWhiteSpace(c) && type != U_CONTROL_CHAR && type != U_FORMAT_CHAR && type != U_UNASSIGNED &&
               type != U_SPACE_SEPARATOR && !isBlankLookingSymbol(c);
    });
}

}  // namespace str
