#pragma once
// What a text is made of, by Unicode general category: names and other short
// texts a person chooses are checked with these before they are kept.
#include <string_view>

namespace str {

// Whether anything of the text shows: a character that is neither white
// space nor a control, format or unassigned one, nor a symbol that draws
// blank (U+2800) or a box (U+FFFC).
bool hasVisibleCharacter(std::string_view s);
// Whether the text holds a character that hides or reorders what a reader
// sees, or that no two readers see alike: controls and format characters
// (zero widths, joiners, bidi marks, embeddings, overrides and isolates,
// soft hyphens, the interlinear annotation marks U+FFF9 to U+FFFB, the
// Arabic number signs U+0600 to U+0605, tags), line and paragraph
// separators, private-use characters, the other invisible ones (Unicode's
// Default_Ignorable_Code_Point: fillers, U+034F), the blank Braille pattern
// U+2800 and the object replacement U+FFFC; and a variation selector
// anywhere but where it chooses how the character before it looks: the
// emoji and text presentation selectors U+FE0F and U+FE0E after an emoji
// ("❤️"; after a digit, "#" or "*" only in a keycap, "1️⃣"), the others
// after a Han ideograph. The names rule of the app and the servers alike:
// the esports fake's nickname.js runs the same steps on a table of these
// classes written from nameCharacterClass (tools/name-classes), so that one
// Unicode version decides both; both are run against
// tests/data/names/player-names.json.
bool hasHiddenOrReorderingCharacter(std::string_view s);
// What the names rule reads of one code point. Variation selectors are their
// own class (allowed in a sequence, hidden elsewhere); spaces (Zs) are
// refused by hasSpace, not by the hidden rule.
enum class NameCharacterClass : unsigned char {
    Plain,
    Hidden,             // refused anywhere
    Space,              // Zs
    VariationSelector,  // chooses how the character before it looks
    Emoji,              // an emoji a presentation selector may follow (no emoji component)
    Ideograph,          // a Han ideograph an ideographic variation selector may follow
};
NameCharacterClass nameCharacterClass(char32_t c);
// Whether the text holds a space of any kind (Zs: the ASCII space, the
// ideographic space U+3000, no-break and typographic spaces).
bool hasSpace(std::string_view s);

}  // namespace str
