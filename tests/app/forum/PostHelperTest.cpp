// Post text to HTML to rich text, with hostile input, and the time texts on
// the virtual clock in a fixed device time zone.
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "forum/OVPostHelper.h"
#include "foundation/NSCalendar.h"
#include "foundation/NSDate.h"
#include "foundation/NSTimeZone.h"
#include "support/TestEnvironment.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/UIColor.h"
#include "web/HtmlImageAttachment.h"

namespace {

// Checks the text helper in two parts. Post text is turned into HTML and then into rich text: the
// HTML cases are rows of this struct, each naming pieces that must and must not occur, while the
// rich text tests walk the attribute runs for links and images. In a row, escape tells whether the
// content is plain text or markup the caller has built, and detail turns mentions into profile
// links. The time tests come last and fix the device zone and the virtual clock first, because the
// expected texts depend on both.
struct HtmlCase {
    const char* name;
    std::string content;
    bool detail;
    bool escape;
    std::vector<std::string> contains;
    std::vector<std::string> absent;
};

// Runs once per row, and the row's name becomes part of the test name. Names must therefore be
// unique and keep to letters, digits and underscores.
class PostHelperHtmlTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(PostHelperHtmlTest, BuildsSafeMarkup) {
    const auto& c = GetParam();
    auto html = OVPostHelper::htmlWithContent(c.content, c.detail, c.escape, std::nullopt);
    // The result is optional and is dereferenced in each check below, so an empty one has to stop
    // the test.
    ASSERT_TRUE(html);
    // Only the presence of a piece is checked, not its position; the whole HTML is printed so that
    // a failing row can be read without a debugger.
    for (const auto& piece : c.contains) EXPECT_NE(html->find(piece), std::string::npos) << *html << " / " << piece;
    for (const auto& piece : c.absent) EXPECT_EQ(html->find(piece), std::string::npos) << *html << " / " << piece;
}

// Used by two rows that differ only in detail: with it the tag becomes a link, without it the tag
// stays as written.
const std::string kMention = "[kelat=1001]@Ann[/kelat] hi";

// Three CR LF breaks shrink to two <br/>, and a lone LF stays a plain character. In "linkBreakout"
// the address ends at the first quote, so the rest cannot add an attribute to the anchor. A
// mention whose name holds markup or a line break stays plain text, while a quote in the name is
// merely escaped. With escape off, the caller's tags survive and an address already inside an
// anchor is not linked a second time.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostHelperHtmlTest,
    ::testing::Values(
        HtmlCase{"breaks", "a\r\n\r\n\r\nb", false, true, {"a<br/><br/>b"}, {"\r\n"}},
        HtmlCase{"loneLf", "a\nb", false, true, {"a\nb"}, {"<br/>"}},
        HtmlCase{"lessThan", "1<2", false, true, {"1&lt;2"}, {"1<2"}},
        HtmlCase{"tags", "<b>x</b><script>alert(1)</script>", false, true, {"&lt;b&gt;x&lt;/b&gt;"},
                 {"<b>", "<script>"}},
        HtmlCase{"quotes", "say \"hi\" 'you'", false, true, {"&quot;hi&quot;", "&#39;you&#39;"}, {"\"hi\""}},
        HtmlCase{"deleteAnchor", "<a href=\"delete://follow\">x</a>", false, true, {"&lt;a href="},
                 {"<a href=\"delete://"}},
        HtmlCase{"bareDeleteLink", "tap delete://follow now", false, true, {"delete://follow"}, {"<a "}},
        HtmlCase{"javascriptLink", "javascript://x%0aalert(1)", false, true, {}, {"<a "}},
        HtmlCase{"httpLink", "see http://example.test/a?b=1 ok", false, true,
                 {"<a href=\"http://example.test/a?b=1\">", "网页链接 </a> ok"}, {}},
        HtmlCase{"bareHost", "see www.example.test ok", false, true, {"www.example.test ok"}, {"<a "}},
        HtmlCase{"linkBreakout", "http://a.test/\"onclick=\"x", false, true, {"href=\"http://a.test/\">"},
                 {"onclick=\"x\""}},
        HtmlCase{"callerMarkup", "<font color=\"#3668b2\">Ann</font> http://a.test/x", false, false,
                 {"<font color=\"#3668b2\">Ann</font>", "<a href=\"http://a.test/x\">"}, {}},
        HtmlCase{"alreadyLinked", "<a href=\"http://a.test/x\">x</a>", false, false, {"<a href=\"http://a.test/x\">x</a>"},
                 {"网页链接"}},
        HtmlCase{"mentionDetail", kMention, true, true,
                 {"<a href=\"app://com.wq.orvyn/personal?uid=1001\">@Ann</a> hi"}, {"kelat"}},
        HtmlCase{"mentionList", kMention, false, true, {"[kelat=1001]@Ann[/kelat]"}, {"personal?uid"}},
        HtmlCase{"mentionMarkupName", "[kelat=7]@<b>Eve</b>[/kelat]", true, true, {"[kelat=7]"}, {"<b>", "uid=7"}},
        HtmlCase{"mentionLineBreak", "[kelat=7]@Ev\r\ne[/kelat]", true, true, {"[kelat=7]"}, {"uid=7"}},
        HtmlCase{"mentionQuotedName", "[kelat=7]@E\"ve[/kelat]", true, true, {">@E&quot;ve</a>"}, {"E\"ve"}},
        HtmlCase{"smileys", "[微笑][赞] [未知]", false, true,
                 {"post_smiley_smile@2x.png\" width=25 height=25", "post_smiley_thumb@2x.png", "[未知]"}, {}}),
    [](const ::testing::TestParamInfo<HtmlCase>& info) { return std::string(info.param.name); });

TEST(PostHelperRichText, RendersLinksSmileysAndEscapedText) {
    auto text = OVPostHelper::dtAttributedStringWithContent("1<2 [微笑] http://example.test/p", 14,
                                                            UIColor::blackColor());
    ASSERT_TRUE(text);
    // The HTML step wrote "1&lt;2"; reading that HTML has to give back the character the user
    // typed.
    EXPECT_NE(text->string().find("1<2"), std::string::npos);
    EXPECT_NE(text->string().find("网页链接"), std::string::npos);
    std::vector<std::string> links;
    std::vector<CGSize> images;
    // A link can cover several runs, such as its icon and its label, so the links are collected
    // per run and each one is compared instead of counting them.
    text->enumerateAttributes(NSRange{0, text->length()}, [&](const NSTextAttributes& a, NSRange, bool&) {
        if (a.link) links.push_back(*a.link);
        if (a.attachment) images.push_back(a.attachment->bounds().size);
    });
    ASSERT_FALSE(links.empty());
    for (const auto& link : links) EXPECT_EQ(link, "http://example.test/p");
    ASSERT_EQ(images.size(), 2u);  // the smiley and the link icon
    // Images come in text order: the smiley 25 wide, then the link icon 16 wide.
    EXPECT_EQ(images[0].width, 25);
    EXPECT_EQ(images[1].width, 16);
}

TEST(PostHelperRichText, HostileAnchorGivesNoLinkRun) {
    auto text = OVPostHelper::dtAttributedStringWithContent("<a href=\"delete://follow\">x</a><img src=x>", 14,
                                                            UIColor::blackColor());
    ASSERT_TRUE(text);
    bool linked = false;
    text->enumerateAttributes(NSRange{0, text->length()}, [&](const NSTextAttributes& a, NSRange, bool&) {
        // One run with a link or an image is enough to fail, so neither the anchor nor the image
        // tag may have been read as markup.
        linked = linked || a.link || a.attachment;
    });
    EXPECT_FALSE(linked);
    // The typed markup has to come out character for character as visible text.
    EXPECT_EQ(text->string(), "<a href=\"delete://follow\">x</a><img src=x>");
}

TEST(PostHelperRichText, DeleteTagAppendsTheMark) {
    auto html = OVPostHelper::htmlWithContent("hi", false, false, std::string("follow"));
    ASSERT_TRUE(html);
    EXPECT_NE(html->find("hi    <a href=\"delete://follow\"><img src=\"file://"), std::string::npos) << *html;
    auto text = OVPostHelper::dtAttributedStringWithContent("hi", 14, UIColor::blackColor(), false, std::string("follow"));
    ASSERT_TRUE(text);
    bool deleteLink = false;
    text->enumerateAttributes(NSRange{0, text->length()}, [&](const NSTextAttributes& a, NSRange, bool&) {
        // Link and image must sit on the same run, because the mark is a picture that is itself
        // the link.
        if (a.link && *a.link == "delete://follow" && a.attachment) deleteLink = true;
    });
    EXPECT_TRUE(deleteLink);
}

TEST(PostHelperRichText, DetectsLinksWithRanges) {
    EXPECT_TRUE(OVPostHelper::detectionURLsWithText("").empty());
    auto found = OVPostHelper::detectionURLsWithText("中文 https://a.test/x y");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "https://a.test/x");
    // Two Chinese characters and a space come before the address, so it starts at 3. Counted in
    // UTF-8 bytes it would be 7.
    EXPECT_EQ(found[0].range.location, 3u);
    EXPECT_FALSE(OVPostHelper::URLForSmiley("[不存在]"));
    EXPECT_TRUE(OVPostHelper::URLForSmiley("[爱心]"));
}

class PostHelperTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default zone is shared by the whole process, which is why TearDown has to put it
        // back for the tests that follow.
        NSTimeZone::setDefaultTimeZone(NSTimeZone::timeZoneForSecondsFromGMT(8 * 3600));
        // 2026-06-15 10:05:00 at UTC+8.
        RunLoop::main().useVirtualClock(now_);
    }
    void TearDown() override { NSTimeZone::resetDefaultTimeZone(); }
    // Turns a wall clock time into seconds, read in the zone that is the default when it is
    // called. The same arguments therefore mean another moment after a test changes the zone.
    double at(int y, int mo, int d, int h, int mi) {
        NSCalendar calendar;
        return calendar.dateFromComponents({y, mo, d, h, mi, 0, 0})->timeIntervalSince1970();
    }
    double now_ = 1781489100;  // 2026-06-15 02:05:00 UTC
};

TEST_F(PostHelperTimeTest, RelativeTexts) {
    struct Case {
        double seconds;
        std::string text;
    };
    // Limits are checked from both sides: 59 seconds is still "刚刚", 60 is one minute, and 3599 is
    // cut to 59 minutes. A time 10 seconds ahead also counts as just now. Older times show the
    // clock for today, "昨天" for the day before, then month and day, with the year only when it
    // differs.
    const Case cases[] = {
        {now_ - 59, "刚刚"},
        {now_ - 60, "1分钟前"},
        {now_ - 3599, "59分钟前"},
        {now_ + 10, "刚刚"},
        {at(2026, 6, 15, 8, 5), "08:05"},
        {at(2026, 6, 14, 23, 10), "昨天 23:10"},
        {at(2026, 3, 3, 12, 0), "3月3日"},
        {at(2015, 3, 3, 12, 0), "2015年3月3日"},
    };
    for (const auto& c : cases) EXPECT_EQ(OVPostHelper::postTimeStringWithTime(c.seconds), c.text) << c.seconds;
    // 01:00 in UTC is shown in the device zone, eight hours later, as 09:00.
    EXPECT_EQ(OVPostHelper::postTimeStringWithDateString("2026-06-15T01:00:00.000+0000"), "09:00");
    // Text that cannot be read as a date gives an empty string.
    EXPECT_EQ(OVPostHelper::postTimeStringWithDateString("yesterday"), "");
}

TEST_F(PostHelperTimeTest, BillTodayIsJudgedInTheZoneItIsWrittenIn) {
    // The device is in UTC; at 01:00 UTC+8 a bill from 00:30 UTC+8 is from
    // today there, though the device still counts it as yesterday.
    NSTimeZone::setDefaultTimeZone(NSTimeZone::GMT());
    RunLoop::main().useVirtualClock(at(2026, 6, 14, 17, 0));  // 2026-06-15 01:00 UTC+8
    // 16:30 UTC on the 14th is 00:30 on the 15th in UTC+8, the same day as the clock's 01:00
    // there, so only the time is shown.
    EXPECT_EQ(OVPostHelper::billTimeStringWithTime(at(2026, 6, 14, 16, 30)), "00:30");
    // One hour earlier is 23:30 on the 14th in UTC+8, which is yesterday there, so the date is
    // shown.
    EXPECT_EQ(OVPostHelper::billTimeStringWithTime(at(2026, 6, 14, 15, 30)), "06/14");
    // Uses the UTC+8 day as well: the device would say the 14th.
    EXPECT_EQ(OVPostHelper::gloryTimeStringWithTime(at(2026, 6, 14, 16, 30)), "2026-06-15");
}

TEST_F(PostHelperTimeTest, BirthdayAndPollTimes) {
    // Midnight of 2 January 2000 in UTC is 946771200; the device zone is eight hours ahead, so
    // 28800 seconds come off.
    EXPECT_EQ(OVPostHelper::birthdayTimeWithTimeStr("2000-01-02"), 946742400);
    // Empty text and a wrong field order both give 0.
    EXPECT_EQ(OVPostHelper::birthdayTimeWithTimeStr(""), 0);
    EXPECT_EQ(OVPostHelper::birthdayTimeWithTimeStr("02/01/2000"), 0);
    EXPECT_EQ(OVPostHelper::voteSurplusDaysWithTimeInterval(now_ + 3 * 86400), 3);
    struct Case {
        double seconds;
        std::string unit;
        std::int64_t value;
    };
    // Values are cut down, not rounded: 150 seconds are 2 minutes and 86399 seconds are 23 hours.
    // Below a minute the result is lifted to 1, so a running poll does not show 0 minutes.
    const Case cases[] = {{30, "分钟", 1}, {3600, "小时", 1}, {86399, "小时", 23}, {86400, "天", 1}, {150, "分钟", 2}};
    for (const auto& c : cases) {
        // The checks inside the callback would pass unnoticed if it were never called, so the
        // calls are counted too.
        int calls = 0;
        OVPostHelper::voteSurplusDaysWithSurplusInterval(c.seconds, [&](const std::string& unit, std::int64_t value) {
            ++calls;
            EXPECT_EQ(unit, c.unit);
            EXPECT_EQ(value, c.value);
        });
        EXPECT_EQ(calls, 1) << c.seconds;
    }
    int calls = 0;
    // With no time left, or an end already past, the callback must not run at all; a caller cannot
    // rely on it to learn that the poll is over.
    OVPostHelper::voteSurplusDaysWithSurplusInterval(0, [&](const std::string&, std::int64_t) { ++calls; });
    OVPostHelper::voteSurplusDaysWithSurplusInterval(-5, [&](const std::string&, std::int64_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
