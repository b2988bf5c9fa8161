#pragma once
// User-perceived characters (grapheme clusters, ICU's character breaks) and
// cuts of a text to a number of UTF-16 units that never split one: an emoji
// with its modifiers and joiners, a flag or a letter with its combining marks
// stays whole or goes whole.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace str {

// The characters of the text in order; empty for "". Invalid UTF-8 reads as
// U+FFFD.
std::vector<std::string> composedCharacters(std::string_view s);

// The longest prefix of whole characters whose UTF-16 length is at most
// `maxUnits`; the text itself when it fits.
std::string prefixOfWholeCharacters(std::string_view s, std::size_t maxUnits);

}  // namespace str
