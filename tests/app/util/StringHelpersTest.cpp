// Text helpers of NSString(OVUtil) and NSString(Common), the paging record,
// and the chat time texts on the virtual clock.
#include <gtest/gtest.h>

#include "6_util/NSDate+OVUtil.h"
#include "6_util/NSString+Common.h"
#include "6_util/NSString+OVUtil.h"
#include "6_util/OVPageInfo.h"
#include "core/RunLoop.h"
#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"
#include "foundation/NSTimeZone.h"
#include "uikit/UIFont.h"

namespace {

namespace U = NSString_OVUtil;

using Validator = bool (*)(std::string_view);

// The validators share one signature, so a plain function pointer lets one table drive them all.
struct ValidatorCase {
    const char* name;
    Validator check;
    std::vector<const char*> accepted;
    std::vector<const char*> refused;
};

// Many rows sit on both sides of a limit. A password of five characters is refused and one of six
// accepted; a Chinese user name needs three characters, counted as characters and not bytes;
// isZKText takes 5 to 11 digits without a leading zero. An IP address needs exactly four parts of
// one to three digits, each at most 255. Rows with "|" in place of a digit make sure it is not
// accepted as one.
TEST(StringHelpersTest, ValidatorTable) {
    // The last character of an identity number is a check digit. For 11010519491231002X the
    // weighted sum of the first 17 digits is 167, and 167 mod 11 is 2, which stands for X, so the
    // same number ending in 1 is refused. For 440304199001011233 the sum is 196, the remainder 9
    // and the digit 3, so an ending of 4 fails. A lower-case x is accepted, and so is 29 February
    // 2000, a leap day.
    const ValidatorCase cases[] = {
        {"isUserName", U::isUserName, {"abc", "Player2024", "aaaaaaaaaaaaaaaaaaaa"},
         {"ab", "名字abc", "a_b1", "abc ", "", "aaaaaaaaaaaaaaaaaaaaa"}},
        {"isChineseUserName", U::isChineseUserName, {"玩家一号", "ab中", "abc"}, {"玩家", "玩家!", "\u9FA6ab"}},
        {"isPassword", U::isPassword, {"abc123", "ABCDEFGHIJ0123456789"}, {"abc12", "abc 123", "密码abc123"}},
        {"isEmail", U::isEmail,
         {"a.b@example.com", "user+tag@mail.example.org", "name@studio.museum", "x@y.technology"},
         {"a@b", "a@b.c", "no-at.example.com", "a@b.c0m", "a b@c.com"}},
        {"isUrl", U::isUrl, {"http://a.example", "https://www.example.com/p?q=1&r=2", "http://a-b.c/d e"},
         {"ftp://a.example", "http://localhost", "example.com"}},
        {"isNormalUrl", U::isNormalUrl, {"www.example.com", "http://a.example.cn/path", "example.org:8"},
         {"nodot", "", "a.b"}},
        {"isNormal", U::isNormal, {"plain text", "中文"}, {"a&b", "x=y", "100%", "", "a'b"}},
        {"isZKText", U::isZKText, {"10000", "12345678901"}, {"1234", "01234", "123456789012"}},
        {"isNewPhoneNumber", U::isNewPhoneNumber, {"13800138000", "18912345678", "14700000000"},
         {"1380013800", "16012345678", "1|012345678", "138001380001"}},
        {"isTelephone", U::isTelephone, {"13912345678", "01012345678", "075512345678", "13412345678"},
         {"1|912345678", "12345678901", "010123456", "1391234567"}},
        {"isNumText", U::isNumText, {"0", "0123456789"}, {"", "12a", "-1", "1.5", "/^1$/"}},
        {"isIPAddress", U::isIPAddress, {"192.168.1.254", "192.168.1.255", "0.0.0.0", "255.255.255.255"},
         {"1.2.3", "1.2.3.4.5", "1..2.3", "256.1.1.1", "1.2.3.a", "1.2.3.4 ", "0001.2.3.4", "", "...."}},
        {"judgeIdentityStringValid", U::judgeIdentityStringValid,
         {"11010519491231002X", "11010519491231002x", "440304199001011233", "110105200002290072"},
         {"110105194912310021", "440304199001011234", "44030419900101123", "440304199013011233",
          "440304199001321233", "4403041990|1011233", "A40304199001011233"}},
    };
    for (const auto& c : cases) {
        // The validator's name goes into the message because all rows fail on the same line.
        for (const char* text : c.accepted) EXPECT_TRUE(c.check(text)) << c.name << " " << text;
        for (const char* text : c.refused) EXPECT_FALSE(c.check(text)) << c.name << " " << text;
    }
}

TEST(StringHelpersTest, TrimEmptyUnwrapRepeat) {
    // Blanks alone count as empty for isEmpty but not for isEmptyText, so the two cannot replace
    // each other.
    EXPECT_TRUE(U::isEmpty("   "));
    EXPECT_FALSE(U::isEmptyText(std::string("   ")));
    EXPECT_TRUE(U::isEmptyText(std::nullopt));
    EXPECT_TRUE(U::isNull(std::string()));
    // Line breaks and tabs are trimmed as well as spaces, but only at the ends.
    EXPECT_EQ(U::trim(" \n a b \t"), "a b");
    EXPECT_EQ(U::unwrap("'word'"), "word");
    EXPECT_EQ(U::unwrap("\"word\""), "word");
    // Quotes come off only when both ends carry the same one.
    EXPECT_EQ(U::unwrap("\"word'"), "\"word'");
    // A single quote cannot be both the opening and the closing one, so it stays.
    EXPECT_EQ(U::unwrap("\""), "\"");
    EXPECT_EQ(U::unwrap(""), "");
    EXPECT_EQ(U::repeat("ab", 3), "ababab");
    EXPECT_EQ(U::repeat("ab", 0), "");
    EXPECT_TRUE(U::hasListenChar("voice\uFFFC"));
    EXPECT_FALSE(U::hasListenChar("voice"));
    EXPECT_TRUE(U::match("Hello World", "world"));
    // A lone "(" would be malformed as a regular expression; the answer is false, not an
    // exception.
    EXPECT_FALSE(U::match("Hello", "("));
    EXPECT_TRUE(U::matchAnyOf("PNG", {"jpg", "png"}));
    EXPECT_FALSE(U::matchAnyOf("gif", {"jpg", "png"}));
}

TEST(StringHelpersTest, CharsetScanning) {
    std::size_t end = 0;
    EXPECT_EQ(U::substringFromIndex("pq,rs", 0, ",", &end), "pq");
    // The end lies just past the separator: "pq" stops at 2 and the comma is skipped, giving 3. It
    // can therefore be passed straight in as the next start.
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(U::substringFromIndex("pq,rs", 3, ",", &end), "rs");
    // With no further separator the end is the length of the text. Starting there gives no value,
    // as with "ab" at 2 below, and that can end a scanning loop.
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(U::substringFromIndex("中文，字", 0, "，", &end), "中文");
    // Positions count characters, not bytes: these three characters take nine bytes in UTF-8, yet
    // the end is 3.
    EXPECT_EQ(end, 3u);
    EXPECT_FALSE(U::substringFromIndex("", 0, ","));
    EXPECT_FALSE(U::substringFromIndex("ab", 2, ","));
    // Counts the unbroken run of listed characters from the start position; a start beyond the
    // text gives 0.
    EXPECT_EQ(U::countFromIndex("  x", 0, " "), 2u);
    EXPECT_EQ(U::countFromIndex("  x", 5, " "), 0u);
}

TEST(StringHelpersTest, HexTexts) {
    // Each UTF-8 byte becomes two lower-case digits: e4 b8 ad for the Chinese character, then 41
    // for "A".
    EXPECT_EQ(U::hexStringFromString("中A"), "e4b8ad41");
    EXPECT_EQ(U::stringFromHexString("e4b8ad41"), "中A");
    EXPECT_EQ(U::stringFromHexString("41424"), "AB");  // a lone last digit is ignored
    EXPECT_EQ(U::stringFromHexString("410042"), "A");  // a 00 pair ends the text
    EXPECT_EQ(U::stringFromHexString(""), "");
    EXPECT_FALSE(U::stringFromHexString("e4b8"));  // cut UTF-8
    // Bad digits give no value, whereas empty input gives empty text, so a caller can tell failure
    // from emptiness.
    EXPECT_FALSE(U::stringFromHexString("zz"));
}

TEST(StringHelpersTest, UrlEncodingAndDigest) {
    namespace C = NSString_Common;
    // A space is written as %20, never as a plus sign. Decoding reads a plus as a space, so a
    // literal plus has to be escaped as %2B to survive the round trip.
    EXPECT_EQ(C::URLEncoding("a b&c"), "a%20b%26c");
    // The percent sign is escaped too, so encoding a text twice does not give the same result as
    // encoding it once.
    EXPECT_EQ(C::URLEncoding("!*'();:@&=+$,/?%#[]"), "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
    EXPECT_EQ(C::URLEncoding("中-_.~"), "%E4%B8%AD-_.~");
    EXPECT_EQ(C::URLDecoding("a+b%20c"), "a b c");
    EXPECT_FALSE(C::URLDecoding("%zz"));
    EXPECT_EQ(C::md5Str(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(StringHelpersTest, ChatBubbleSize) {
    const auto font = UIFont::systemFontOfSize(14);
    // Empty text takes no room at all, not even the width that a single narrow letter gets below.
    const CGSize none = U::getSizeWithFont("", font, CGSize{200, 1000});
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    const CGSize one = U::getSizeWithFont("i", font, CGSize{200, 1000});
    EXPECT_EQ(one.width, 15);
    EXPECT_GE(one.height, 21);
    const CGSize longText = U::getSizeWithFont(std::string(400, 'w'), font, CGSize{1000, 10000});
    // The bound works out at 193, far below the 1000 offered, so the method must apply a limit of
    // its own.
    EXPECT_LE(longText.width, 375.0 / 2 + 5 + 0.5);
    // A null font is accepted here. The long text has to wrap within 100, which is why it must
    // come out taller than one letter.
    const CGSize byWidth = U::sizeWithFontByWidth(std::string(200, 'w'), nullptr, 100);
    EXPECT_LE(byWidth.width, 100);
    EXPECT_GT(byWidth.height, U::sizeWithFontByWidth("w", nullptr, 100).height);
}

TEST(StringHelpersTest, PageInfo) {
    auto page = New<OVPageInfo>();
    // A new record reports no further page until a total is set. After that there is more only
    // while the index is below the total, so 3 of 3 is the end.
    EXPECT_FALSE(page->hasMorePage());
    page->totalPageCount = 3;
    EXPECT_TRUE(page->hasMorePage());
    page->currentPageIndex = 3;
    EXPECT_FALSE(page->hasMorePage());
}

// The default time zone is shared by the whole process. It is set before each test because both
// the dates built here and the expected clock texts depend on it, and reset afterwards so that
// other tests do not inherit it.
class ChatTimeTest : public ::testing::Test {
protected:
    void SetUp() override { NSTimeZone::setDefaultTimeZone("Asia/Shanghai"); }
    void TearDown() override { NSTimeZone::resetDefaultTimeZone(); }

    // Seconds since 1970 of a wall-clock time in the default zone.
    static NSDate at(int year, int month, int day, int hour, int minute, int second) {
        NSDateComponents c;
        c.year = year;
        c.month = month;
        c.day = day;
        c.hour = hour;
        c.minute = minute;
        c.second = second;
        // The result is dereferenced unchecked, so the arguments must form a date the calendar can
        // build.
        return *NSCalendar::currentCalendar().dateFromComponents(c);
    }
    // The text functions take no "now" argument and read it from this clock, so it has to be set
    // before they are called.
    static void nowIs(const NSDate& date) { RunLoop::main().useVirtualClock(date.timeIntervalSince1970()); }
};

// Elapsed time is tried before the calendar: 23:50 seen at 00:10 is 20 minutes ago although the
// day has changed. Minutes are rounded down, so 59 minutes 59 seconds gives 59. From an hour on,
// the text depends on the date: today's messages show the time, those of the same year add month
// and day, and others add a two-digit year. A message from the future skips the elapsed texts,
// even when only 30 seconds ahead.
TEST_F(ChatTimeTest, RelativeTexts) {
    struct Case {
        NSDate message;
        NSDate now;
        const char* expected;
    } cases[] = {
        {at(2026, 5, 10, 10, 0, 0), at(2026, 5, 10, 10, 0, 5), "刚刚"},
        {at(2026, 5, 10, 10, 0, 0), at(2026, 5, 10, 10, 0, 10), "刚刚"},
        {at(2026, 5, 10, 10, 0, 0), at(2026, 5, 10, 10, 0, 30), "30 秒前"},
        {at(2026, 5, 10, 10, 59, 50), at(2026, 5, 10, 11, 0, 20), "30 秒前"},  // across the hour
        {at(2026, 5, 10, 10, 59, 0), at(2026, 5, 10, 11, 1, 0), "2 分钟前"},
        {at(2026, 5, 10, 10, 0, 0), at(2026, 5, 10, 10, 59, 59), "59 分钟前"},
        {at(2026, 5, 10, 9, 5, 0), at(2026, 5, 10, 11, 1, 0), "今天 09:05"},
        {at(2026, 5, 10, 23, 50, 0), at(2026, 5, 11, 0, 10, 0), "20 分钟前"},  // across midnight
        {at(2026, 5, 10, 22, 0, 0), at(2026, 5, 11, 0, 10, 0), "05/10 22:00"},
        {at(2026, 1, 31, 23, 59, 30), at(2026, 2, 1, 0, 0, 15), "45 秒前"},  // across a month end
        {at(2026, 1, 31, 20, 0, 0), at(2026, 2, 1, 0, 0, 15), "01/31 20:00"},
        {at(2025, 12, 31, 23, 58, 0), at(2026, 1, 1, 0, 1, 0), "3 分钟前"},  // across a year end
        {at(2025, 12, 31, 21, 0, 0), at(2026, 1, 1, 0, 1, 0), "25/12/31 21:00"},
        // The future is not "ago".
        {at(2026, 5, 10, 10, 5, 0), at(2026, 5, 10, 10, 0, 0), "今天 10:05"},
        {at(2026, 5, 10, 10, 0, 30), at(2026, 5, 10, 10, 0, 0), "今天 10:00"},
        {at(2026, 6, 1, 8, 0, 0), at(2026, 5, 10, 10, 0, 0), "06/01 08:00"},
        {at(2027, 1, 1, 8, 0, 0), at(2026, 12, 31, 10, 0, 0), "27/01/01 08:00"},
    };
    for (const auto& c : cases) {
        nowIs(c.now);
        // The message gives both times as seconds since 1970, as the rows share this line.
        EXPECT_EQ(NSDate_OVUtil::stringDisplay_HHmm(c.message), c.expected)
            << c.message.timeIntervalSince1970() << " at " << c.now.timeIntervalSince1970();
    }
}

// This list uses no elapsed texts. A message from today shows its time, one from the same year its
// month and day, and an older one just the year: 23:59 on 31 December, seen six minutes later, is
// already "2025".
TEST_F(ChatTimeTest, ConversationListTexts) {
    nowIs(at(2026, 1, 1, 0, 5, 0));
    EXPECT_EQ(NSDate_OVUtil::stringDisplay_RecentIm(at(2026, 1, 1, 0, 1, 0)), "00:01");
    EXPECT_EQ(NSDate_OVUtil::stringDisplay_RecentIm(at(2025, 12, 31, 23, 59, 0)), "2025");
    nowIs(at(2026, 3, 1, 9, 0, 0));
    EXPECT_EQ(NSDate_OVUtil::stringDisplay_RecentIm(at(2026, 2, 28, 23, 0, 0)), "02-28");
}

}  // namespace
