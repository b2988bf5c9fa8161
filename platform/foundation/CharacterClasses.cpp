/*
 * Tests texts by code point with ICU's Unicode properties. nameCharacterClass sorts a single code
 * point; hasHiddenOrReorderingCharacter applies it along a whole text and judges variation
 * selectors by their neighbours, while hasSpace and hasVisibleCharacter look at characters one by
 * one until one matches. The text is first converted to UTF-16 and read so that a surrogate pair
 * counts as one character. An empty text gives false in these three tests.
 */
#include "foundation/CharacterClasses.h"

#include <unicode/uchar.h>

#include <vector>

#include "foundation/IcuBridge.h"

namespace str {

namespace {

template <class Pred>
bool anyCharacter(std::string_view s, Pred pred) {
    const icu::UnicodeString text = icubridge::toIcu(s);
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        if (pred(c)) return true;
        // Two units for a code point above U+FFFF, else one; a fixed step of one would read such a
        // pair twice.
        i += U16_LENGTH(c);
    }
    return false;
}

// Symbols that draw nothing, or a box in place of what is missing.
bool isBlankLookingSymbol(UChar32 c) { return c == 0x2800 || c == 0xFFFC; }

// Whether a variation selector chooses how the character before it looks:
// the emoji and text presentation selectors after an emoji (a digit, "#"
// or "*" only as a keycap, U+20E3 next), the others after a Han ideograph.
// Anywhere else it draws nothing and only hides in the text.
bool inVariationSequence(UChar32 before, UChar32 selector, UChar32 after) {
    if (before == U_SENTINEL) return false;
    if (selector != 0xFE0E && selector != 0xFE0F) {
        return nameCharacterClass(static_cast<char32_t>(before)) == NameCharacterClass::Ideograph;
    }
    // Tested ahead of the class check, because these characters are emoji components and
    // nameCharacterClass calls them Plain.
    if ((before >= '0' && before <= '9') || before == '#' || before == '*') return after == 0x20E3;
    return nameCharacterClass(static_cast<char32_t>(before)) == NameCharacterClass::Emoji;
}

}  // namespace

NameCharacterClass nameCharacterClass(char32_t code) {
    const auto c = static_cast<UChar32>(code);
    // Must come first: variation selectors are also default-ignorable and would end up as Hidden
    // below.
    if (u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR)) return NameCharacterClass::VariationSelector;
    const auto type = u_charType(c);
    if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE ||
        type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) ||
        u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || isBlankLookingSymbol(c))
        return NameCharacterClass::Hidden;
    if (type == U_SPACE_SEPARATOR) return NameCharacterClass::Space;
    if (u_hasBinaryProperty(c, UCHAR_EMOJI) && !u_hasBinaryProperty(c, UCHAR_EMOJI_COMPONENT)) {
        return NameCharacterClass::Emoji;
    }
    if (u_hasBinaryProperty(c, UCHAR_UNIFIED_IDEOGRAPH)) return NameCharacterClass::Ideograph;
    return NameCharacterClass::Plain;
}

bool hasHiddenOrReorderingCharacter(std::string_view s) {
    const icu::UnicodeString text = icubridge::toIcu(s);
    std::vector<UChar32> chars;
    // The step reads the character the body has just pushed, so chars is never empty there.
    for (int32_t i = 0; i < text.length(); i += U16_LENGTH(chars.back())) chars.push_back(text.char32At(i));
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const UChar32 c = chars[i];
        const auto kind = nameCharacterClass(static_cast<char32_t>(c));
        if (kind == NameCharacterClass::VariationSelector) {
            // Of two selectors in a row, the second has the first as its predecessor, which is
            // neither Emoji nor Ideograph, so the text is reported.
            if (!inVariationSequence(i == 0 ? U_SENTINEL : chars[i - 1], c,
                                     i + 1 < chars.size() ? chars[i + 1] : U_SENTINEL))
                return true;
            continue;
        }
        if (kind == NameCharacterClass::Hidden) return true;
    }
    return false;
}

bool hasSpace(std::string_view s) {
    return anyCharacter(s, [](UChar32 c) { return u_charType(c) == U_SPACE_SEPARATOR; });
}

bool hasVisibleCharacter(std::string_view s) {
    return anyCharacter(s, [](UChar32 c) {
        const auto type = u_charType(c);
        // Private-use characters count as visible here although nameCharacterClass calls them
        // Hidden, so passing this test does not imply passing the hidden one.
        return !u_isUWhiteSpace(c) && type != U_CONTROL_CHAR && type != U_FORMAT_CHAR && type != U_UNASSIGNED &&
               type != U_SPACE_SEPARATOR && !isBlankLookingSymbol(c);
    });
}

}  // namespace str
