#pragma once
// What a text is made of, by Unicode general category: names and other short
// texts a person chooses are checked with these before they are kept.
#include <string_view>

namespace str {

// Whether the text holds a control character (Cc: NUL, tab, line breaks) or
// a format character (Cf: zero-width spaces and joiners, direction marks and
// overrides).
bool containsControlOrFormat(std::string_view s);
// Whether anything of the text shows: a character that is neither white
// space nor a control, format or unassigned one, nor a symbol that draws
// blank (U+2800) or a box (U+FFFC).
bool hasVisibleCharacter(std::string_view s);
// Whether the text holds a character that hides or reorders what a reader
// sees: controls, line and paragraph separators, and the invisible and
// direction-changing ones (Unicode's Default_Ignorable_Code_Point and
// Bidi_Control: zero widths, joiners, bidi marks, embeddings, overrides and
// isolates, soft hyphens, fillers, tags), the blank Braille pattern U+2800
// and the object replacement U+FFFC, but not the variation selectors that
// choose how the character before them looks (an emoji's "❤️"; the emoji
// and text presentation selectors U+FE0F and U+FE0E only after an emoji).
bool hasHiddenOrReorderingCharacter(std::string_view s);
// Whether the text holds a space of any kind (Zs: the ASCII space, the
// ideographic space U+3000, no-break and typographic spaces).
bool hasSpace(std::string_view s);

}  // namespace str
