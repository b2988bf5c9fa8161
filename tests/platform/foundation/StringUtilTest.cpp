/*
 * Checks the str helpers, which take and return UTF-8 texts but count lengths, locations and
 * ranges in UTF-16 units. Tables of inputs and wanted results cover measuring, cutting, searching,
 * trimming, splitting, number reading and percent escapes. Pairs of opposite helpers, such as
 * components and join or percentEncode and percentDecode, are run against the same rows so that
 * each checks the other. Broken input is part of the contract: conversions to UTF-16 replace it,
 * number reading falls back to 0, and percentDecode returns nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/StringUtil.h"

namespace {

// U+1F600 (a surrogate pair in UTF-16), CJK, and "e" + combining acute.
const std::string kEmoji = "\xF0\x9F\x98\x80";
// Six bytes but two UTF-16 units, so a helper that counted bytes would give a different result.
const std::string kCjk = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文
// Reads as one character on screen but counts as two units: lengths go by units, not by visible
// characters.
const std::string kCombining = "e\xCC\x81";            // e + U+0301

TEST(StringUtil, Utf16LengthCountsUnitsLikeThePlatform) {
    struct Case {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {kCjk, 2},
        {kEmoji, 2},
        {"a" + kEmoji + "b", 4},
        {kCombining, 2},
        {"\xFF", 1},          // an invalid byte reads as one U+FFFD
        {"\xE4\xB8", 1},      // a truncated sequence too
    };
    for (const auto& c : cases) EXPECT_EQ(str::utf16Length(c.text), c.units) << c.text;
}

// A bad range is clamped instead of refused. For {0, 2} the end falls at unit 2, between the
// halves of the emoji, and moves back to 1, leaving "a". For {2, 2} the start moves on to 3 while
// the end stays at 4, leaving "b".
TEST(StringUtil, Utf16SubstringClampsAndNeverSplitsASurrogatePair) {
    const std::string text = "a" + kEmoji + "b" + kCjk;  // units: a=0, emoji=1..2, b=3, 中=4, 文=5
    struct Case {
        std::size_t location, length;
        std::string expected;
    } cases[] = {
        {0, 1, "a"},
        {0, 3, "a" + kEmoji},
        {0, 2, "a"},                 // end inside the pair moves before it
        {2, 2, "b"},                 // start inside the pair moves past it
        {1, 2, kEmoji},
        {3, 100, "b" + kCjk},        // length clamped to the end
        {5, 1, "\xE6\x96\x87"},
        {6, 3, ""},                  // location at the end
        {60, 3, ""},                 // location past the end
        {1, std::numeric_limits<std::size_t>::max(), kEmoji + "b" + kCjk},  // no overflow
        {0, 0, ""},
    };
    // With location 1 and the largest length, a plain sum would wrap round to 0, so the length has
    // to be limited before it is added.
    for (const auto& c : cases) {
        EXPECT_EQ(str::utf16Substring(text, c.location, c.length), c.expected) << c.location << "," << c.length;
    }
}

TEST(StringUtil, Utf16ConversionsRoundTripAndReplaceBrokenInput) {
    for (const std::string& s : {std::string(), std::string("abc"), kCjk, kEmoji + kCombining}) {
        EXPECT_EQ(str::utf16ToUtf8(str::utf8ToUtf16(s)), s);
    }
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    EXPECT_EQ(str::utf8ToUtf16(kEmoji), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(str::utf8ToUtf16("a\xFF"), (std::u16string{u'a', 0xFFFD}));
    EXPECT_EQ(str::utf16ToUtf8(std::u16string{u'x', 0xD83D}), "x\xEF\xBF\xBD");  // lone surrogate
}

TEST(StringUtil, RangeOfCountsUtf16Units) {
    const std::string text = kEmoji + kCjk + "abc";
    const auto range = str::rangeOf(text, "bc");
    // The next check dereferences the result, so the test has to stop here if nothing was found.
    ASSERT_TRUE(range);
    // The emoji and the two ideographs take two units each and "a" takes one, so "bc" starts at 5.
    EXPECT_EQ(*range, NSMakeRange(5, 2));
    EXPECT_EQ(str::rangeOf(text, kCjk), NSMakeRange(2, 2));
    EXPECT_FALSE(str::rangeOf(text, "zz"));
    // An empty text is not found by rangeOf, although contains reports it as present.
    EXPECT_FALSE(str::rangeOf(text, ""));
}

TEST(StringUtil, ValidUtf8) {
    EXPECT_TRUE(str::isValidUtf8(""));
    EXPECT_TRUE(str::isValidUtf8(kCjk + kEmoji));
    // These two bytes would decode to "/", which must be written in one byte.
    EXPECT_FALSE(str::isValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(str::isValidUtf8("\xED\xA0\x80"));      // encoded surrogate
    EXPECT_FALSE(str::isValidUtf8("abc\xE4\xB8"));       // truncated
}

TEST(StringUtil, TrimRemovesUnicodeWhiteSpaceAndLineBreaks) {
    EXPECT_EQ(str::trim("  \t\r\n hello world \n"), "hello world");
    EXPECT_EQ(str::trim("\xE3\x80\x80" + kCjk + "\xC2\xA0"), kCjk);  // ideographic space, no-break space
    EXPECT_EQ(str::trim(" \n\t "), "");
    EXPECT_EQ(str::trim(""), "");
    EXPECT_EQ(str::trim("x"), "x");
    // The second argument is a set of characters, not a prefix or suffix. Trimming stops at the
    // first character outside it, so the inner "-" stays.
    EXPECT_EQ(str::trimCharacters("--=a-b=--", "-="), "a-b");
    EXPECT_EQ(str::trimCharacters(kCjk + "x" + kCjk, kCjk), "x");
    EXPECT_EQ(str::trimCharacters("abc", ""), "abc");
}

TEST(StringUtil, CaseMappingCoversUnicode) {
    EXPECT_EQ(str::lowercase("HeLLo"), "hello");
    EXPECT_EQ(str::uppercase("abc" + kCjk), "ABC" + kCjk);
    // The capital sigma has a letter after it and so becomes the ordinary small form, not the one
    // used at the end of a word.
    EXPECT_EQ(str::lowercase("\xC3\x84\xCE\xA3\xCE\x91"), "\xC3\xA4\xCF\x83\xCE\xB1");  // ÄΣΑ -> äσα
    // The result has one letter more than the input, so case mapping cannot be done in place. The
    // literal is split because "e" would otherwise be read as a further hex digit of the escape.
    EXPECT_EQ(str::uppercase("stra\xC3\x9F" "e"), "STRASSE");          // ß -> SS
}

TEST(StringUtil, PrefixSuffixContains) {
    EXPECT_TRUE(str::hasPrefix("http://x", "http"));
    EXPECT_FALSE(str::hasPrefix("ht", "http"));
    EXPECT_TRUE(str::hasSuffix("a.png", ".png"));
    EXPECT_TRUE(str::contains(kCjk, "\xE6\x96\x87"));
    EXPECT_TRUE(str::contains("abc", ""));
}

// A text with n separators gives n + 1 pieces, so ",a,,b," gives five and the empty text gives one
// empty piece. An empty separator splits nothing.
TEST(StringUtil, ComponentsKeepEmptyPiecesAndJoinInverts) {
    using V = std::vector<std::string>;
    struct Case {
        std::string text, separator;
        V parts;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {",a,,b,", ",", {"", "a", "", "b", ""}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a::b", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str::components(c.text, c.separator), c.parts) << c.text;
        if (!c.separator.empty()) {
            EXPECT_EQ(str::join(c.parts, c.separator), c.text);
        }
    }
}

TEST(StringUtil, ReplaceAllOccurrences) {
    EXPECT_EQ(str::replace("a-b-c", "-", "+"), "a+b+c");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // last one is left over.
    EXPECT_EQ(str::replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(str::replace("abc", "", "x"), "abc");
    EXPECT_EQ(str::replace("abc", "b", ""), "ac");
    EXPECT_EQ(str::replace("<br><br>", "<br>", "\n"), "\n\n");
}

// The readers stop at different places. The integer of "1e3" is 1, because it ends at the "e",
// while the real is 1000. The flag of a numeric text follows the integer digits, so ".5" is false
// though its real is not zero. Words such as "YES" are true with both numbers 0. Integers too
// large for 64 bits stop at the nearest limit.
TEST(StringUtil, TextToNumberFollowsThePlatform) {
    struct Case {
        std::string text;
        std::int64_t integer;
        double real;
        bool flag;
    } cases[] = {
        {"12abc", 12, 12, true},
        {"abc", 0, 0, false},
        {"", 0, 0, false},
        {"  -42", -42, -42, true},
        {"+7", 7, 7, true},
        {"3.75", 3, 3.75, true},
        {"-0.5", 0, -0.5, false},
        {".5", 0, 0.5, false},
        {"1e3", 1, 1000, true},
        {"2.5e-1x", 2, 0.25, true},
        {"1e", 1, 1, true},
        {"\n\t 9", 9, 9, true},
        {"0", 0, 0, false},
        {"007", 7, 7, true},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max(), 1e20, true},
        {"-99999999999999999999", std::numeric_limits<std::int64_t>::min(), -1e20, true},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), -9223372036854775808.0, true},
        {"true", 0, 0, true},
        {"YES", 0, 0, true},
        {"false", 0, 0, false},
        {"no", 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str::integerValue(c.text), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(str::doubleValue(c.text), c.real) << c.text;
        EXPECT_EQ(str::boolValue(c.text), c.flag) << c.text;
    }
    // A real beyond the range becomes infinity and one too small becomes 0; neither is refused.
    EXPECT_TRUE(std::isinf(str::doubleValue("1e999")));
    EXPECT_EQ(str::doubleValue("1e-999"), 0.0);
}

TEST(StringUtil, NumbersInTextsSkipExactlyTheWhiteSpaceBeforeThem) {
    // Of ASCII only tab to carriage return and the space are white space.
    for (int c = 0; c < 0x80; ++c) {
        // Built with an explicit count so that the character 0 also ends up in the text.
        const std::string text = std::string(1, static_cast<char>(c)) + "7";
        std::int64_t expected = 0;
        if (c == ' ' || (c >= '\t' && c <= '\r') || c == '+') expected = 7;
        if (c == '-') expected = -7;
        // A leading digit becomes part of the number: "3" gives 37.
        if (c >= '0' && c <= '9') expected = (c - '0') * 10 + 7;
        EXPECT_EQ(str::integerValue(text), expected) << c;
        // The point is the one character for which the two readers differ: ".7" has the integer 0
        // but the real 0.7.
        EXPECT_EQ(str::doubleValue(text), c == '.' ? 0.7 : static_cast<double>(expected)) << c;
    }
    // Beyond ASCII: no-break space and ideographic space are white, the
    // file separator and an ideograph are not.
    EXPECT_EQ(str::integerValue("\xC2\xA0\xE3\x80\x80 12"), 12);
    // The literal is split so that "12" is not taken as more hex digits of the escape.
    EXPECT_EQ(str::integerValue("\x1C" "12"), 0);
    EXPECT_EQ(str::integerValue(kCjk + "12"), 0);
}

// The text has as many digits as the value needs: 0.1 stays "0.1", while the sum 0.1 + 0.2, a
// different double, needs seventeen. Whole values lose the ".0".
TEST(StringUtil, NumbersBecomeTextsLikeThePlatform) {
    struct Case {
        double value;
        std::string text;
    } cases[] = {
        {3.0, "3"}, {-12.0, "-12"}, {0.1, "0.1"}, {2.5, "2.5"}, {0.1 + 0.2, "0.30000000000000004"},
        {1e20, "1e+20"}, {123456789012.0, "123456789012"}, {1.5e-7, "1.5e-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(str::numberString(c.value), c.text) << c.text;
    EXPECT_EQ(str::numberString(std::int64_t{-5}), "-5");
}

// The second argument lists characters to leave unescaped besides letters, digits and "-._~".
// Escapes are made byte by byte, so one ideograph gives three.
TEST(StringUtil, PercentEncodingRoundTrips) {
    struct Case {
        std::string text, extra, encoded;
    } cases[] = {
        {"abc-._~XYZ09", "", "abc-._~XYZ09"},
        {"a b&c=d+e/f?", "", "a%20b%26c%3Dd%2Be%2Ff%3F"},
        {kCjk, "", "%E4%B8%AD%E6%96%87"},
        {"a/b:c", "/:", "a/b:c"},
        {"100%", "", "100%25"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str::percentEncode(c.text, c.extra), c.encoded);
        EXPECT_EQ(str::percentDecode(c.encoded), c.text);
    }
    EXPECT_EQ(str::urlQueryEncode("k=v&x"), "k%3Dv%26x");
    // A plus sign stays a plus sign and is not read as a space, and hex digits may be in either
    // case.
    EXPECT_EQ(str::percentDecode("a+b%2b"), "a+b+");
    EXPECT_EQ(str::percentDecode("%e4%b8%ad"), "\xE4\xB8\xAD");
}

// The last two rows have well-formed escapes, but the bytes they give are not valid UTF-8, and
// that is refused too.
TEST(StringUtil, MalformedPercentEscapesGiveNothing) {
    for (const char* bad : {"%", "%4", "abc%", "%zz", "%4g", "%FF", "%E4%B8"}) {
        EXPECT_FALSE(str::percentDecode(bad)) << bad;
    }
}

}  // namespace
