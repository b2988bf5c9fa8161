// The whole-text number reading: what it takes and everything it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "foundation/IntegerPart.h"
#include "foundation/WholeNumber.h"

namespace {

// One text with the result wanted from three readings of it; an empty optional means that the
// reading must refuse the text, not return 0.
struct WholeNumberCase {
    std::string text;
    std::optional<std::int64_t> asInt64;
    std::optional<std::uint32_t> asUint32;
    std::optional<int> asIntUpTo100;  // bounded to [0, 100]
};

// Unlike str::integerValue, the reading skips no white space, ignores no trailing characters and
// does not stop at a limit: a number that does not fit is refused.
TEST(WholeNumber, TakesTheWholeTextOrNothing) {
    // "-0" is 0 for the signed types but refused for the unsigned one, which takes no minus sign
    // at all. The row with a zero byte passes its length explicitly, since the literal would
    // otherwise end after the "3".
    const WholeNumberCase cases[] = {
        {"3", 3, 3u, 3},
        {"0", 0, 0u, 0},
        {"100", 100, 100u, 100},
        {"101", 101, 101u, std::nullopt},
        {"3abc", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"-1", -1, std::nullopt, std::nullopt},
        {"-0", 0, std::nullopt, 0},
        {"+3", std::nullopt, std::nullopt, std::nullopt},
        {" 3", std::nullopt, std::nullopt, std::nullopt},
        {"3 ", std::nullopt, std::nullopt, std::nullopt},
        {"3\n", std::nullopt, std::nullopt, std::nullopt},
        {std::string("3\0", 2), std::nullopt, std::nullopt, std::nullopt},
        {"3.0", std::nullopt, std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
        {"007", 7, 7u, 7},
        {"4294967295", 4294967295, 4294967295u, std::nullopt},
        {"4294967296", 4294967296, std::nullopt, std::nullopt},
        {"9223372036854775807", INT64_MAX, std::nullopt, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt},
        {"-9223372036854775808", INT64_MIN, std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt, std::nullopt},
        {"٣", std::nullopt, std::nullopt, std::nullopt},  // a digit of another script
    };
    for (const auto& c : cases) {
        // The quotes make blanks and line breaks at the ends of a text visible in a failure
        // message.
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(str::wholeNumber<std::int64_t>(c.text), c.asInt64);
        EXPECT_EQ(str::wholeNumber<std::uint32_t>(c.text), c.asUint32);
        // Both bounds belong to the range: 0 and 100 are taken, while 101 and -1 are refused.
        EXPECT_EQ(str::wholeNumber<int>(c.text, 0, 100), c.asIntUpTo100);
    }
}

// "1e400" is a well-formed number too large for a double. It is refused, where str::doubleValue
// turns such a text into infinity.
TEST(WholeNumber, ReadsDecimalFractionsButNoInfinityOrNotANumber) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"3.25", 3.25},   {"-0.5", -0.5},        {"12", 12.0},          {"1e3", 1000.0},
        {"3.2x", std::nullopt}, {"", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt},
        {"inf", std::nullopt},  {"-inf", std::nullopt}, {"nan", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(str::wholeNumber<double>(text), expected) << text;
    }
    // Bounds work for reals as for integers, with the ends included: -90 passes and 90.5 does not.
    EXPECT_EQ(str::wholeNumber<double>("90.5", -90.0, 90.0), std::nullopt);
    EXPECT_EQ(str::wholeNumber<double>("-90", -90.0, 90.0), -90.0);
}

// Takes bare digits in either case, without sign or "0x". Eight digits of "f" just fill 32 bits;
// "100000000" is one more than that and is refused, not cut.
TEST(WholeNumber, ReadsHexadecimalDigitsOnly) {
    const std::pair<std::string, std::optional<std::uint32_t>> cases[] = {
        {"ff", 0xffu},          {"FF", 0xffu},          {"ffffffff", 0xffffffffu}, {"100000000", std::nullopt},
        {"0xff", std::nullopt}, {"-1", std::nullopt},   {"+f", std::nullopt},      {"fg", std::nullopt},
        {"", std::nullopt},     {" f", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(str::wholeHexNumber<std::uint32_t>(text), expected) << text;
    }
}

// Converting a double to an integer type: its whole part when that fits,
// none for a value outside the type, infinity or NaN.
TEST(IntegerPart, TakesTheWholePartOnlyWhenItFits) {
    struct Case {
        double value;
        std::optional<std::int64_t> asInt64;
        std::optional<std::uint32_t> asUint32;
    };
    // The fraction is dropped before the range is checked, so -0.5 becomes 0 even for the unsigned
    // type, and 4294967295.5 still fits it. Around 2^63 the rows use neighbouring doubles, because
    // the 64-bit maximum is not itself a double: converted to one it rounds up to 2^63, and a
    // simple comparison with it would let 2^63 through.
    const Case cases[] = {
        {3.9, 3, 3u},
        {-3.9, -3, std::nullopt},
        {-0.5, 0, 0u},
        {4294967295.5, 4294967295, 4294967295u},
        {4294967296.0, 4294967296, std::nullopt},
        {9223372036854774784.0, 9223372036854774784, std::nullopt},  // the last double below 2^63
        {9223372036854775808.0, std::nullopt, std::nullopt},         // 2^63
        {-9223372036854775808.0, INT64_MIN, std::nullopt},
        {-9223372036854777856.0, std::nullopt, std::nullopt},  // the next double below -2^63
        {1e300, std::nullopt, std::nullopt},
        {-1e300, std::nullopt, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the value in failure messages, since the rows share the same two checks.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(num::integerPartOf<std::int64_t>(c.value), c.asInt64);
        EXPECT_EQ(num::integerPartOf<std::uint32_t>(c.value), c.asUint32);
    }
}

}  // namespace
