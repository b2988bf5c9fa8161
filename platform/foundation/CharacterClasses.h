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
// space nor a control, format or unassigned one.
bool hasVisibleCharacter(std::string_view s);

}  // namespace str
