/*
 * Exercises pattern compilation, whole-text validation, searching, options and template
 * replacement. Compiling yields a shared expression object or null, and the later calls run on
 * that object. Match positions are counted in UTF-16 units although the texts are UTF-8, so ranges
 * are not byte offsets into the std::string.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/NSRegularExpression.h"

namespace {

// A pattern that fails to compile is reported here, but the null result is still returned. Callers
// dereference it directly, so patterns passed in must be valid.
Ref<NSRegularExpression> regex(const char* pattern, unsigned options = 0) {
    auto r = NSRegularExpression::regularExpressionWithPattern(pattern, options);
    EXPECT_TRUE(r) << pattern;
    return r;
}

TEST(NSRegularExpression, ValidatorsMatchTheWholeText) {
    const auto phone = regex("^1[3-9]\\d{9}$");
    const auto email = regex("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    struct Case {
        // This is a reference to the caller's handle, so the phone and email variables must
        // outlive the table.
        const Ref<NSRegularExpression>& validator;
        std::string text;
        bool valid;
    } cases[] = {
        {phone, "13812345678", true},  {phone, "1381234567", false},  {phone, "23812345678", false},
        {phone, "138123456789", false}, {phone, "1381234567a", false}, {phone, "", false},
        {email, "a.b@c.com", true},    {email, "user+tag@mail.example.cn", true},
        {email, "a@b", false},         {email, "x a@b.com", false},   {email, "a@b.com ", false},
        {email, "\xE4\xB8\xAD@b.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.validator->matchesWhole(c.text), c.valid) << c.text;

    // Whole-text semantics also without anchors in the pattern.
    const auto digits = regex("\\d+");
    EXPECT_FALSE(digits->matchesWhole("123abc"));
    EXPECT_TRUE(digits->matchesWhole("123"));
    // Searching finds the digits inside "123abc", while matchesWhole refuses the same text because
    // letters remain. Validators therefore need matchesWhole.
    EXPECT_EQ(digits->firstMatch("123abc")->stringAtIndex(0), "123");
}

TEST(NSRegularExpression, MatchesReportGroupsInUtf16UnitsAndAsTexts) {
    const auto r = regex("(\\d)(\\d+)");
    // The emoji fills units 0 and 1, a and b are 2 and 3, so "12" starts at 4. The Chinese
    // character is unit 6, which puts "345" at 7.
    const std::string text = "\xF0\x9F\x98\x80" "ab12\xE4\xB8\xAD" "345";  // emoji = 2 units, 中 = 1
    const auto all = r->matches(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].range(), NSMakeRange(4, 2));
    EXPECT_EQ(all[0].rangeAtIndex(1), NSMakeRange(4, 1));
    EXPECT_EQ(all[0].rangeAtIndex(2), NSMakeRange(5, 1));
    EXPECT_EQ(all[0].stringAtIndex(2), "2");
    EXPECT_EQ(all[1].range(), NSMakeRange(7, 3));
    EXPECT_EQ(all[1].stringAtIndex(0), "345");
    // The whole match counts as range 0, so two groups give three ranges. An index beyond them
    // yields NSNotFound.
    EXPECT_EQ(all[1].numberOfRanges(), 3u);
    EXPECT_EQ(all[1].rangeAtIndex(7).location, NSNotFound);
    EXPECT_EQ(r->numberOfMatches(text), 2u);
    EXPECT_EQ(r->numberOfCaptureGroups(), 2u);
    EXPECT_FALSE(r->firstMatch("no digits"));
    EXPECT_TRUE(r->matches("").empty());
}

TEST(NSRegularExpression, GroupsThatTookNoPartAreNotFound) {
    const auto m = regex("(a)|(b)")->firstMatch("b");
    ASSERT_TRUE(m);
    // A group that took no part has the location NSNotFound. Its text is empty, just like that of
    // a group that matched nothing, so only the location tells the two apart.
    EXPECT_EQ(m->rangeAtIndex(1).location, NSNotFound);
    EXPECT_EQ(m->stringAtIndex(1), "");
    EXPECT_EQ(m->rangeAtIndex(2), NSMakeRange(0, 1));
}

TEST(NSRegularExpression, Options) {
    EXPECT_FALSE(regex("abc")->matchesWhole("ABC"));
    EXPECT_TRUE(regex("abc", NSRegularExpression::CaseInsensitive)->matchesWhole("AbC"));
    EXPECT_FALSE(regex("a.b")->matchesWhole("a\nb"));
    EXPECT_TRUE(regex("a.b", NSRegularExpression::DotMatchesLineSeparators)->matchesWhole("a\nb"));
    // By default the anchors mean the start and end of the whole text, so the b on a middle line
    // is not found until AnchorsMatchLines is set.
    EXPECT_EQ(regex("^b$")->numberOfMatches("a\nb\nc"), 0u);
    EXPECT_EQ(regex("^b$", NSRegularExpression::AnchorsMatchLines)->numberOfMatches("a\nb\nc"), 1u);
    const auto r = regex("x", NSRegularExpression::CaseInsensitive | NSRegularExpression::AnchorsMatchLines);
    EXPECT_EQ(r->options(), NSRegularExpression::CaseInsensitive | NSRegularExpression::AnchorsMatchLines);
    EXPECT_EQ(r->pattern(), "x");
}

TEST(NSRegularExpression, ReplacementTemplates) {
    // In a template $1 stands for the first group, and a backslash makes the dollar sign literal.
    // For "ann@home" group 1 is "ann" and group 2 is "home", so "$2 at $1" gives "home at ann".
    // Text between matches is kept.
    struct Case {
        const char* pattern;
        const char* text;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"(\\w+)@(\\w+)", "ann@home bob@work", "$2 at $1", "home at ann work at bob"},
        {"\\s+", " a  b\tc ", " ", " a b c "},
        {"\\d", "a1b2", "\\$", "a$b$"},
        {"\\[(\\d+)\\]", "[12][7]", "<em>$1</em>", "<em>12</em><em>7</em>"},
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD\xE6\x96\x87", "x", "x\xE6\x96\x87"},
        {"z", "abc", "y", "abc"},
        {"(a)", "abc", "$9", "abc"},  // a group that does not exist: unchanged
    };
    for (const auto& c : cases) {
        EXPECT_EQ(regex(c.pattern)->stringByReplacingMatches(c.text, c.replacement), c.expected) << c.pattern;
    }
}

TEST(NSRegularExpression, InvalidPatternsGiveAnErrorNotACrash) {
    // These include unclosed groups and sets, a repeat with nothing before it, and a range whose
    // minimum 2 exceeds its maximum 1. Each must return null and fill in the error text.
    for (const char* bad : {"(", "[a-", "*a", "a{2,1}", "(?<", "\\"}) {
        std::string error;
        EXPECT_FALSE(NSRegularExpression::regularExpressionWithPattern(bad, 0, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(NSRegularExpression::regularExpressionWithPattern("("));  // no error slot: still fine
}

}  // namespace
