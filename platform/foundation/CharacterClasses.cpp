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

}  // namespace

bool containsControlOrFormat(std::string_view s) {
    return anyCharacter(s, [](UChar32 c) {
        const auto type = u_charType(c);
        return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
    });
}

bool hasHiddenOrReorderingCharacter(std::string_view s) {
    return anyCharacter(s, [](UChar32 c) {
        const auto type = u_charType(c);
        return type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
               u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) ||
               (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) &&
                !u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR));
    });
}

bool hasVisibleCharacter(std::string_view s) {
    return anyCharacter(s, [](UChar32 c) {
        const auto type = u_charType(c);
        return !u_isUWhiteSpace(c) && type != U_CONTROL_CHAR && type != U_FORMAT_CHAR && type != U_UNASSIGNED &&
               type != U_SPACE_SEPARATOR;
    });
}

}  // namespace str
