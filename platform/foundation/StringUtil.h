#pragma once
// Text helpers on UTF-8 storage. Lengths, locations and ranges count UTF-16
// units, as the platform's texts do, so that limits such as "at most 20
// characters" agree with the design. Invalid UTF-8 reads as U+FFFD.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/NSRange.h"

namespace str {

// --- UTF-16 view -----------------------------------------------------------
std::size_t utf16Length(std::string_view s);
// The UTF-16 range [location, location + length) clamped to the text. A
// boundary that falls inside a surrogate pair moves inwards (the start past
// the pair, the end before it), so a character is never cut in half and the
// result never holds more than the range asked for.
std::string utf16Substring(std::string_view s, std::size_t location, std::size_t length);
std::string utf16ToUtf8(std::u16string_view s);
std::u16string utf8ToUtf16(std::string_view s);
// The first user-perceived character (grapheme cluster): a whole emoji with
// its modifiers and joiners, a letter with its combining marks; "" for "".
std::string firstCharacter(std::string_view s);
// The first occurrence of `needle` in UTF-16 units; nullopt when absent or empty.
std::optional<NSRange> rangeOf(std::string_view s, std::string_view needle);
bool isValidUtf8(std::string_view s);

// --- Trimming, case, searching ---------------------------------------------
// Removes Unicode white space and line breaks at both ends.
std::string trim(std::string_view s);
// Removes the characters (code points) of `set` at both ends.
std::string trimCharacters(std::string_view s, std::string_view set);
// Full Unicode case mapping (locale-independent root rules).
std::string lowercase(std::string_view s);
std::string uppercase(std::string_view s);
bool hasPrefix(std::string_view s, std::string_view prefix);
bool hasSuffix(std::string_view s, std::string_view suffix);
bool contains(std::string_view s, std::string_view needle);

// --- Splitting and joining -------------------------------------------------
// Like componentsSeparatedByString: keeps empty pieces; an empty text gives
// one empty piece; an empty separator gives the whole text.
std::vector<std::string> components(std::string_view s, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
// Replaces every occurrence of `from` (no-op for an empty `from`).
std::string replace(std::string_view s, std::string_view from, std::string_view to);

// --- Text to number and back (the platform's rules) -------------------------
// Leading white space, an optional sign, digits; stops at the first other
// character ("12abc" -> 12, "abc" -> 0); saturates on overflow.
std::int64_t integerValue(std::string_view s);
// As integerValue with a fraction and exponent ("3.5e2x" -> 350; "abc" -> 0).
double doubleValue(std::string_view s);
// True when, after white space, signs and leading zeros, the text starts with
// 'Y', 'y', 'T', 't' or a digit 1-9 ("true", "yes", "1", "007").
bool boolValue(std::string_view s);
// Integers without ".0"; other doubles in the shortest form that reads back
// to the same value ("0.1", "1e+20"); "nan", "inf", "-inf".
std::string numberString(double d);
std::string numberString(std::int64_t i);

// Text for HTML, also inside a quoted attribute: & < > " and ' as entities.
std::string escapeHTML(std::string_view text);

// --- Percent-encoding (RFC 3986) -------------------------------------------
// Keeps the unreserved characters A-Z a-z 0-9 - . _ ~ and those in
// `allowedExtra`; every other byte becomes %XX (upper-case hex).
std::string percentEncode(std::string_view s, std::string_view allowedExtra = "");
// Decodes %XX escapes; nullopt when an escape is malformed or the result is
// not valid UTF-8. '+' stays '+'.
std::optional<std::string> percentDecode(std::string_view s);
// A form or query value: the same as percentEncode with no extra characters
// (so '&', '=', '+', '/', '?' and spaces are always escaped).
inline std::string urlQueryEncode(std::string_view s) { return percentEncode(s); }

}  // namespace str
