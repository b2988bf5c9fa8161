/*
 * Measures, slices, trims, searches, converts and escapes text held as UTF-8 bytes. The functions
 * share no state, so they can be called in any order. Trimming and UTF-16 measuring decode code
 * points through next, which moves a byte index along; UTF-16 lengths and positions are summed
 * from the code points passed. Searching, splitting and escaping work on the bytes directly. ICU
 * supplies the white-space property, case mapping and grapheme boundaries.
 */
#include "foundation/StringUtil.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>

#include "foundation/Base64.h"

namespace str {
namespace {

// Decodes the code point at byte `i` and moves `i` past it; ill-formed bytes
// read as U+FFFD, as the platform's UTF-8 decoding does.
UChar32 next(std::string_view s, std::size_t& i) {
    // ICU's macro takes 32-bit indexes, so a text's byte size must fit in int32_t. It gives a
    // negative code point for ill-formed bytes.
    int32_t index = static_cast<int32_t>(i);
    UChar32 c;
    U8_NEXT(s.data(), index, static_cast<int32_t>(s.size()), c);
    i = static_cast<std::size_t>(index);
    return c < 0 ? 0xFFFD : c;
}

// 1 up to U+FFFF, 2 above: U+1F600 takes four bytes in UTF-8 but counts as two units.
std::size_t unitsOf(UChar32 c) { return U16_LENGTH(c); }

bool isWhite(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE); }

// One forward pass notes where the first kept character starts and where the last one ends, so
// dropped characters between them survive. With white space dropped, "  a b " gives begin 2 and
// end 5, hence "a b". If nothing is kept, begin stays at the size and end at 0, which gives "".
template <class Pred>
std::string trimIf(std::string_view s, Pred drop) {
    std::size_t begin = s.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        if (!drop(next(s, i))) {
            if (begin == s.size()) begin = at;
            end = i;
        }
    }
    return begin < end ? std::string(s.substr(begin, end - begin)) : std::string();
}

// Returns the byte offset of the first character that is not white, or the size when there is
// none. Callers must therefore check the offset before reading s[i].
std::size_t skipWhite(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // ASCII needs no lookup: only tab to carriage return and the space are white.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c != ' ' && (c < '\t' || c > '\r')) break;
            ++i;
            continue;
        }
        // Decode with a copy of the index, so that i still stands before the character if it is
        // not white.
        std::size_t j = i;
        if (!isWhite(next(s, j))) break;
        i = j;
    }
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Goes through UTF-16 because ICU maps case on its own string type. The length may change: "ß" in
// upper case is "SS".
std::string caseMapped(std::string_view s, bool upper) {
    auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    if (upper) {
        text.toUpper(icu::Locale::getRoot());
    } else {
        text.toLower(icu::Locale::getRoot());
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::size_t utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) units += unitsOf(next(s, i));
    return units;
}

std::string firstCharacter(std::string_view s) {
    if (s.empty()) return {};
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The fallback is one code point, used when ICU cannot create the iterator or finds no
    // boundary.
    int32_t end = text.moveIndex32(0, 1);
    if (U_SUCCESS(status) && characters) {
        // The iterator works on this text, which must stay unchanged and alive while boundaries
        // are read.
        characters->setText(text);
        characters->first();
        const int32_t next = characters->next();
        if (next != icu::BreakIterator::DONE) end = next;
    }
    std::string out;
    text.tempSubString(0, end).toUTF8String(out);
    return out;
}

std::string utf16Substring(std::string_view s, std::size_t location, std::size_t length) {
    // Cap the sum instead of letting it wrap: location 5 with the largest length means "from 5 to
    // the end of the text".
    const std::size_t end = length > std::numeric_limits<std::size_t>::max() - location
                                ? std::numeric_limits<std::size_t>::max()
                                : location + length;
    std::size_t unit = 0;
    std::size_t startByte = std::string_view::npos;
    std::size_t endByte = s.size();
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        // The start is the first code point at or after location. In "a😀b" the emoji holds units 1
        // and 2, so location 2 starts at "b", unit 3.
        if (startByte == std::string_view::npos && unit >= location) startByte = at;
        const std::size_t units = unitsOf(next(s, i));
        // A character that would cross the end is left out whole: in "a😀b", location 0 and length
        // 2 give "a", as the emoji would reach unit 3.
        if (unit + units > end) {
            endByte = at;
            break;
        }
        unit += units;
    }
    // The start is unset when location is at or past the end of the text. It meets the end for a
    // zero length, or for a range that covers just half of a pair.
    if (startByte == std::string_view::npos || startByte >= endByte) return {};
    return std::string(s.substr(startByte, endByte - startByte));
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        UChar32 c;
        // Joins a lead and a trail surrogate into one code point and moves i past both; an
        // unpaired surrogate comes out as itself.
        U16_NEXT(s.data(), i, s.size(), c);
        if (U_IS_SURROGATE(c)) c = 0xFFFD;  // a lone surrogate has no UTF-8 form
        char buffer[4];
        int32_t n = 0;
        // The unchecked macro writes at most four bytes, which is the size of the buffer.
        // Surrogates must be replaced before this point.
        U8_APPEND_UNSAFE(buffer, n, c);
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const UChar32 c = next(s, i);
        if (c > 0xFFFF) {
            // Above U+FFFF a code point needs a surrogate pair: U+1F600 becomes D83D DE00.
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// Searches the bytes, then measures the text before the match to turn its byte offset into UTF-16
// units. Finding "1" in "é1" hits byte 2 and gives location 1, length 1.
std::optional<NSRange> rangeOf(std::string_view s, std::string_view needle) {
    if (needle.empty()) return std::nullopt;
    const std::size_t at = s.find(needle);
    if (at == std::string_view::npos) return std::nullopt;
    return NSRange{utf16Length(s.substr(0, at)), utf16Length(needle)};
}

// Uses the ICU macro rather than next, because next turns errors into U+FFFD, a character that
// valid text may also contain.
bool isValidUtf8(std::string_view s) {
    for (int32_t i = 0; i < static_cast<int32_t>(s.size());) {
        UChar32 c;
        U8_NEXT(s.data(), i, static_cast<int32_t>(s.size()), c);
        if (c < 0) return false;
    }
    return true;
}

std::string trim(std::string_view s) { return trimIf(s, isWhite); }

std::string trimCharacters(std::string_view s, std::string_view set) {
    // The set is compared by code point, not by byte, so a multi-byte character in it cannot match
    // part of another one.
    std::unordered_set<UChar32> chars;
    for (std::size_t i = 0; i < set.size();) chars.insert(next(set, i));
    return trimIf(s, [&](UChar32 c) { return chars.count(c) > 0; });
}

std::string lowercase(std::string_view s) { return caseMapped(s, false); }
std::string uppercase(std::string_view s) { return caseMapped(s, true); }

bool hasPrefix(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
bool hasSuffix(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }
bool contains(std::string_view s, std::string_view needle) {
    return s.find(needle) != std::string_view::npos;
}

// Each match closes a piece, and the rest after the last match is one more, so n matches give n +
// 1 pieces: "a,,b," split at "," gives "a", "", "b" and "".
std::vector<std::string> components(std::string_view s, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) return {std::string(s)};
    std::size_t from = 0;
    for (std::size_t at; (at = s.find(separator, from)) != std::string_view::npos;) {
        parts.emplace_back(s.substr(from, at - from));
        from = at + separator.size();
    }
    parts.emplace_back(s.substr(from));
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// The search resumes after the match in the source and does not look at inserted text. Replacing
// "a" by "aa" therefore ends, and "aaa" with "aa" replaced by "b" gives "ba".
std::string replace(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t pos = 0;
    for (std::size_t at; (at = s.find(from, pos)) != std::string_view::npos;) {
        out += s.substr(pos, at - pos);
        out += to;
        pos = at + from.size();
    }
    out += s.substr(pos);
    return out;
}

std::int64_t integerValue(std::string_view s) {
    std::size_t i = skipWhite(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Accumulate negatively so that INT64_MIN fits.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        const int digit = s[i] - '0';
        // Tests whether value * 10 - digit would pass the minimum, before computing it. Division
        // rounds towards zero, which makes the limit exact: at -922337203685477580 a digit 8 still
        // fits and gives INT64_MIN, while 9 overflows.
        if (value < (kMin + digit) / 10) {
            overflow = true;
            // Later digits may still change value, but the flag stays set and decides the result.
            continue;
        }
        value = value * 10 - digit;
    }
    if (overflow) return negative ? kMin : std::numeric_limits<std::int64_t>::max();
    if (negative) return value;
    // INT64_MIN has no positive counterpart, so "9223372036854775808" must saturate here instead
    // of being negated.
    return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

// Finds the extent of the number by hand before parsing it. from_chars alone would accept "inf"
// and "nan" and refuse a leading '+', so the sign is taken off first and put back at the end.
double doubleValue(std::string_view s) {
    std::size_t i = skipWhite(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t begin = i;
    std::size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
    }
    // Needs a digit before or after the point: ".5" and "5." are numbers, "." and "-" give 0.
    if (digits == 0) return 0;
    // The exponent belongs to the number just when a digit follows it; "2e+" reads as 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + begin, s.data() + i, value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small: the exponent's sign tells which.
        const std::string_view text = s.substr(begin, i - begin);
        const std::size_t e = text.find_first_of("eE");
        value = (e != std::string_view::npos && text.substr(e + 1).starts_with('-')) ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

bool boolValue(std::string_view s) {
    std::size_t i = skipWhite(s);
    while (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    // Nothing left means the text was empty, or held just white space, signs and zeros, such as
    // "000".
    if (i >= s.size()) return false;
    const char c = s[i];
    // The character after the zeros decides, not the numeric value: "0.5" stops at '.' and is
    // false.
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string numberString(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    // Below 1e15 the cast to int64_t cannot overflow, so 3.0 prints as "3" and -0.0 as "0".
    if (d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<std::int64_t>(d));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general);
    return std::string(buffer, result.ptr);
}

std::string numberString(std::int64_t i) { return std::to_string(i); }

std::string percentEncode(std::string_view s, std::string_view allowedExtra) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        // Bytes from 0x80 up are escaped even if allowedExtra contains them, so a multi-byte
        // character is encoded whole: "é" becomes %C3%A9.
        if (unreserved || (byte < 0x80 && allowedExtra.find(c) != std::string_view::npos)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // i + 1 is at most the size, so substr does not throw for a '%' at the very end. A cut-off
        // escape has fewer than two digits and cannot yield the one byte required below.
        const auto byte = hexDecode(s.substr(i + 1, 2));
        if (!byte || byte->size() != 1) return std::nullopt;
        out += static_cast<char>((*byte)[0]);
        // Skips the two digits; the loop's own step passes the '%'.
        i += 2;
    }
    // Checked after all escapes are decoded, since one character may be spread over several of
    // them, as in %C3%A9.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

// Handles each input character once, so the '&' of an inserted entity is not escaped again. Text
// that already holds entities is escaped anew: "&lt;" becomes "&amp;lt;".
std::string escapeHTML(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace str
