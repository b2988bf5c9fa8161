/*
 * Reads fields from a parsed JSON reply through two layers: lookups that return a pointer, or
 * nullptr when nothing usable is there, and typed readers that convert what was found. The
 * fallback given to a typed reader stands in for a missing key, a null, a list or a dictionary. A
 * number, text or flag that is present is converted instead, even when that gives 0 or false. Most
 * tests read the same constant reply.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/ValueAccess.h"

namespace {

// Holds numbers as texts next to real numbers, an explicit null and nested dictionaries, so one
// reply covers the kinds the readers must tell apart. Changing an entry affects several tests.
const Value kReply = Value::parse(R"({
    "code": 0,
    "count": "12abc",
    "price": "3.5",
    "ratio": 0.25,
    "big": 1e30,
    "name": "Ann",
    "none": null,
    "flag": true,
    "flagText": "yes",
    "list": [1, 2],
    "lvinfo": {"rank": "7", "detail": {"star": 3}, "gone": null}
})");

// A null entry and a missing key look the same to the caller. A list has no keys, so "0" is not
// taken as an index. The first check must stop the test, since the next line dereferences the
// pointer.
TEST(ValueAccess, ObjectForKeyTreatsNullAndNonDictionariesAsAbsent) {
    ASSERT_NE(objectForKey(kReply, "name"), nullptr);
    EXPECT_EQ(*objectForKey(kReply, "name"), "Ann");
    EXPECT_EQ(objectForKey(kReply, "none"), nullptr);
    EXPECT_EQ(objectForKey(kReply, "missing"), nullptr);
    EXPECT_EQ(objectForKey(kReply["list"], "0"), nullptr);
    EXPECT_EQ(objectForKey(Value("text"), "name"), nullptr);
    EXPECT_EQ(objectForKey(Value(), "name"), nullptr);
}

TEST(ValueAccess, KeyPathsWalkNestedDictionaries) {
    EXPECT_EQ(integerValue(objectAtKeyPath(kReply, "lvinfo.rank")), 7);
    EXPECT_EQ(integerValue(objectAtKeyPath(kReply, "lvinfo.detail.star")), 3);
    EXPECT_EQ(objectAtKeyPath(kReply, "lvinfo.gone"), nullptr);
    EXPECT_EQ(objectAtKeyPath(kReply, "lvinfo.gone.deeper"), nullptr);
    EXPECT_EQ(objectAtKeyPath(kReply, "name.first"), nullptr);
    // Two dots in a row make an empty key between them; it is not skipped, so the path leads
    // nowhere.
    EXPECT_EQ(objectAtKeyPath(kReply, "lvinfo..rank"), nullptr);
}

// The fallback of -1 separates absence from a failed conversion: the text "Ann" gives 0, while
// null, the list and the missing key give -1. The oversized 1e30 stops at the 64-bit maximum.
TEST(ValueAccess, IntegersFromEveryKind) {
    struct Case {
        const char* key;
        std::int64_t expected;
    } cases[] = {
        {"code", 0}, {"count", 12}, {"price", 3}, {"ratio", 0}, {"flag", 1}, {"flagText", 0},
        {"big", std::numeric_limits<std::int64_t>::max()}, {"name", 0}, {"none", -1}, {"list", -1}, {"missing", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(integerForKey(kReply, c.key, -1), c.expected) << c.key;
}

TEST(ValueAccess, DoublesFromEveryKind) {
    EXPECT_DOUBLE_EQ(doubleForKey(kReply, "price"), 3.5);
    EXPECT_DOUBLE_EQ(doubleForKey(kReply, "ratio"), 0.25);
    EXPECT_DOUBLE_EQ(doubleForKey(kReply, "count"), 12);
    EXPECT_DOUBLE_EQ(doubleForKey(kReply, "none", 9.5), 9.5);
    EXPECT_DOUBLE_EQ(doubleForKey(kReply, "lvinfo", 1.5), 1.5);
}

TEST(ValueAccess, StringsFromNumbersUseThePlatformsForm) {
    // "u" is the largest unsigned 64-bit number. Read as signed it would turn negative, and as a
    // double it would lose digits.
    const Value v = Value::parse(R"({"i": 42, "d": 3.0, "f": 0.1, "neg": -7, "t": true, "u": 18446744073709551615})");
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"i", "42"}, {"d", "3"}, {"f", "0.1"}, {"neg", "-7"}, {"t", "1"}, {"u", "18446744073709551615"},
    };
    for (const auto& c : cases) EXPECT_EQ(stringForKey(v, c.key), c.expected) << c.key;
    EXPECT_EQ(stringForKey(kReply, "name"), "Ann");
    EXPECT_EQ(stringForKey(kReply, "none", "-"), "-");
    EXPECT_EQ(stringForKey(kReply, "list", "-"), "-");
    EXPECT_EQ(stringValue(nullptr), "");
}

// A number is true when it is not zero, so 0.25 counts although its integer is 0. The code 0 and
// the text "Ann" are present, so they give false in spite of the fallback true.
TEST(ValueAccess, BoolsFromNumbersAndTexts) {
    EXPECT_TRUE(boolForKey(kReply, "flag"));
    EXPECT_TRUE(boolForKey(kReply, "flagText"));
    EXPECT_TRUE(boolForKey(kReply, "count"));
    EXPECT_TRUE(boolForKey(kReply, "ratio"));
    EXPECT_FALSE(boolForKey(kReply, "code", true));
    EXPECT_FALSE(boolForKey(kReply, "name", true));
    EXPECT_TRUE(boolForKey(kReply, "none", true));
    EXPECT_FALSE(boolForKey(kReply, "missing"));
}

}  // namespace
