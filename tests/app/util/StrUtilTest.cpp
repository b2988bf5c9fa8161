// Text helpers of OVStrUtil and the query splitter and backup marker of NSURL(Common).
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <fstream>

#include "6_util/NSURL+Common.h"
#include "6_util/OVStrUtil.h"
#include "core/Sandbox.h"
#include "foundation/NSURL.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIDevice.h"
#include "uikit/UIFont.h"

namespace {

// The input also serves as the failure message, which tells the rows apart.
struct EntityCase {
    const char* input;
    const char* expected;
};

// Decoded output is not scanned again. Replacing "&amp;" first and the other entities afterwards
// would turn "&amp;lt;" into "<" instead of "&lt;". An ampersand that starts no known entity is
// copied as it is, as in "&&lt;&", which gives "&<&".
TEST(StrUtilTest, EditHtmlEscCharDecodesEachEntityOnce) {
    const EntityCase cases[] = {
        {"&nbsp;&lt;&gt;", " <>"},
        {"a &amp; b", "a & b"},
        {"&amp;lt;", "&lt;"},          // doubly escaped: one level only
        {"&amp;amp;", "&amp;"},
        {"&quot;hi&quot;", "\"hi\""},
        {"x&mdash;y", "x-y"},
        {"&ldquo;quote&rdquo;", "\u201Cquote\u201D"},
        {"&#60;&#x3c;", "&#60;&#x3c;"},  // numeric references stay
        {"&copy; &lt", "&copy; &lt"},    // unknown or unterminated stay
        {"&&lt;&", "&<&"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OVStrUtil::editHtmlEscChar(c.input), c.expected) << c.input;
}

TEST(StrUtilTest, Md5AndPercentDecoding) {
    EXPECT_EQ(OVStrUtil::md5Str(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The digest is taken over the UTF-8 bytes of the text.
    EXPECT_EQ(OVStrUtil::md5Str("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
    // A plus sign decodes to a space, just as %20 does, and the three escapes at the end join into
    // one character.
    EXPECT_EQ(OVStrUtil::URLDecodedString("a%20b+c%E4%B8%AD"), "a b+c中");
    // Both escapes are well formed, but they give two bytes of a three-byte character, so there is
    // no value instead of broken text. Digits that are not hexadecimal end the same way.
    EXPECT_FALSE(OVStrUtil::URLDecodedString("%E4%B8").has_value());
    EXPECT_FALSE(OVStrUtil::URLDecodedString("%G1").has_value());
}

TEST(StrUtilTest, EmojiRules) {
    const std::pair<const char*, bool> cases[] = {
        {"\U0001F600", true},    {"1\u20E3", true},   {"\u00A9", true},  {"\u2605", true},
        {"\u3030", true},        {"ab\U0001D11E", true},
        {"plain ASCII", false},  {"中文名字", false}, {"", false},       {"\U0001F780", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(OVStrUtil::stringContainsEmoji(text), expected) << text;
}

// Chinese characters, ASCII letters and digits pass; blanks, underscores and punctuation do not.
// U+9FA5 is accepted and U+9FA6 refused, which pins the upper end of the Chinese range. Empty text
// passes, so a caller that needs some input must check for that separately.
TEST(StrUtilTest, InputRuleNotBlank) {
    const std::pair<const char*, bool> cases[] = {
        {"玩家abc123", true}, {"", true},         {"a b", false},         {"a_b", false},
        {"名字!", false},     {"\U0001F600", false}, {"\u9FA6", false}, {"\u4E00\u9FA5", true},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(OVStrUtil::isInputRuleNotBlank(text), expected) << text;
}

// Case is ignored and only the first two characters count: "abc" against "AB" compares "ab" with
// "ab" and gives 0. With fewer than two characters there is no value, which a caller must keep
// apart from 0, meaning equal.
TEST(StrUtilTest, CompareIntStringUsesTwoCharactersAndRefusesShortText) {
    EXPECT_EQ(OVStrUtil::compareIntString("AB", "ab"), 0);
    EXPECT_EQ(OVStrUtil::compareIntString("abc", "AB"), 0);
    EXPECT_EQ(OVStrUtil::compareIntString("aa", "ab"), -1);
    EXPECT_EQ(OVStrUtil::compareIntString("ac", "ab"), 1);
    EXPECT_FALSE(OVStrUtil::compareIntString("a", "ab").has_value());
    EXPECT_FALSE(OVStrUtil::compareIntString("", "").has_value());
}

TEST(StrUtilTest, AttributedTextFromParallelLists) {
    // Entries pair up by index, so the third size, "99", has no text and is ignored. Colours are
    // read with or without the 0x prefix.
    const auto text = OVStrUtil::genAttributeStringWithStrs({"ab", "cd"}, {"13", "20.5", "99"},
                                                            {"ff0000", "0x00ff00"});
    EXPECT_EQ(text->string(), "abcd");
    const auto first = text->attributesAtIndex(0);
    // Index 2 is the "c" that starts the second piece, since "ab" takes up 0 and 1.
    const auto second = text->attributesAtIndex(2);
    ASSERT_TRUE(first.font && second.font);
    EXPECT_EQ(first.font->pointSize(), 13);
    EXPECT_EQ(second.font->pointSize(), 20.5);
    ASSERT_TRUE(first.foregroundColor && second.foregroundColor);
    EXPECT_EQ(first.foregroundColor->red(), 1);
    EXPECT_EQ(second.foregroundColor->green(), 1);
    // The empty size list names its type because the function also takes a list of fonts, as the
    // call below does.
    EXPECT_EQ(OVStrUtil::genAttributeStringWithStrs({}, std::vector<std::string>{}, {})->string(), "");
    // Short attribute lists keep the text instead of reading past them.
    const auto shortLists = OVStrUtil::genAttributeStringWithStrs({"x", "y"}, {UIFont::systemFontOfSize(9)}, {});
    EXPECT_EQ(shortLists->string(), "xy");
    // Only one font was given for two pieces, so the second piece has none.
    EXPECT_FALSE(shortLists->attributesAtIndex(1).font);
}

struct QueryCase {
    const char* url;
    std::map<std::string, std::string> expected;
};

// Each part is split at its first "=", so "sig=ab==" keeps "ab==" as its value. A part without "="
// is dropped, while "a=" stays with an empty value and "=v" gets an empty key. For a repeated name
// the last value wins. Values stay percent-encoded, so decoding is left to the caller.
TEST(StrUtilTest, QueryParamsTable) {
    const QueryCase cases[] = {
        {"http://h/p?a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"http://h/p?a=&b", {{"a", ""}}},
        {"http://h/p?a=1&a=2", {{"a", "2"}}},
        {"http://h/p?sig=ab==&x=y=z", {{"sig", "ab=="}, {"x", "y=z"}}},
        {"http://h/p?n=%E4%B8%AD", {{"n", "%E4%B8%AD"}}},
        {"http://h/p", {}},
        {"http://h/p?", {}},
        {"http://h/p?&&=v", {{"", "v"}}},
    };
    for (const auto& c : cases) {
        const auto url = NSURL::URLWithString(c.url);
        // Stops the test here because the next line dereferences the URL.
        ASSERT_TRUE(url) << c.url;
        EXPECT_EQ(NSURL_Common::queryParams(*url), c.expected) << c.url;
    }
}

TEST(StrUtilTest, SkipBackupMarksExistingFilesOnly) {
    const auto path = Sandbox::documents() / "chat-files";
    std::ofstream(path) << "x";
    const auto url = NSURL::URLWithString("file://" + path.string());
    ASSERT_TRUE(url);
    EXPECT_TRUE(NSURL_Common::addSkipBackupAttributeToItemAtURL(*url));
    char marker = 0;
    // getxattr returns the number of bytes read, so 1 means that the attribute exists and is one
    // byte long.
    EXPECT_EQ(::getxattr(path.c_str(), "user.ov.excludedFromBackup", &marker, 1), 1);
    EXPECT_EQ(marker, 1);

    const auto missing = NSURL::URLWithString("file://" + (Sandbox::documents() / "none").string());
    EXPECT_FALSE(NSURL_Common::addSkipBackupAttributeToItemAtURL(*missing));

    // The current device is shared, so its version is put back at the end. The checks in between
    // are EXPECTs, which let the restoring line run even when one fails.
    const std::string saved = UIDevice::currentDevice()->systemVersion();
    UIDevice::currentDevice()->setSystemVersion("5.0");
    // The file exists and was marked above, so only the system version can cause this refusal. 5.0
    // is too old and 5.0.1 is enough.
    EXPECT_FALSE(NSURL_Common::addSkipBackupAttributeToItemAtURL(*url));
    UIDevice::currentDevice()->setSystemVersion("5.0.1");
    EXPECT_TRUE(NSURL_Common::addSkipBackupAttributeToItemAtURL(*url));
    UIDevice::currentDevice()->setSystemVersion(saved);
}

}  // namespace
