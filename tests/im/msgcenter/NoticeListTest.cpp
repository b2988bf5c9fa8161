// The gift and system notice lists: their methods and cache slots, paging by
// 20, the gift row's lines and taps, and rows as tall as their notices.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "6_util/NSBundle+Orvyn.h"
#include "MsgCentreTestSupport.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "userhome/message/OVGiftMessageCell.h"
#include "userhome/message/OVMessageBaseCell.h"
#include "userhome/message/OVMessageTweetCommentCell.h"
#include "forum/OVPostCellContentSubView.h"
#include "news/OVInfoCacheUtil.h"
#include "userhome/message/OVGiftSendMessageVC.h"
#include "userhome/message/OVGiftSystemMessageVC.h"
#include "userhome/message/OVUpdateMessageCell.h"
#include "userhome/message/OVUpdateMessageVC.h"

namespace {

// Each list test scripts the community server's reply for one method, shows a list controller,
// pumps, and then reads the outcome through the controller's accessors. giftItem and noticeItem
// build single rows, and page wraps rows in the reply envelope, so one Value can serve as a server
// reply, a seeded cache entry or the expected cache content. Replies have to be scripted before
// the list is shown, because showing it is what sends the request. OVInfoCacheUtil is a shared
// instance, so a page stored through it or by one list is visible to the next list made in the
// same test. The NoticeRowHeightTest cases use neither server nor sign-in and call the cells
// directly.
Value giftItem(std::int64_t id) {
    return Value{{"id", id},           {"snd_uid", 20001},     {"snd_nickname", "墨离"}, {"snd_avatar", ""},
                 {"stime", 1765800000}, {"isread", 0},          {"gift_name", "玫瑰"},    {"gift_img", ""},
                 {"gift_charm", 10},   {"gift_num", 3},        {"medal", {19}}};
}

// Ids run from first to first + count - 1: page(giftItem, 21, 19) holds 21 to 39. A count of 0
// still gives an empty array rather than null, which is what the empty-page cases depend on.
Value page(const std::function<Value(std::int64_t)>& item, std::int64_t first, int count) {
    Value data = Value::array();
    for (int i = 0; i < count; ++i) data.push_back(item(first + i));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

// The notice text sits in the row's own "msg", which is separate from the "msg" of the reply
// envelope around it.
Value noticeItem(std::int64_t id, const std::string& text) {
    return Value{{"refid", id}, {"isread", 0}, {"msg", text}, {"time", 1765800000}, {"from_uid", "0"}};
}


class NoticeListTest : public msgcentretest::MsgCentreTest {
protected:
    void SetUp() override {
        msgcentretest::MsgCentreTest::SetUp();
        // The uid 42 comes back in the expected cache key "orvyn-message-6-42" and in the direct
        // cache calls, so it has to change together with them.
        signInCommunity(42, "sid-42");
        // An accepted page makes the list ask for the counts through 6-16, so the fixture answers
        // that method for every test.
        server.on("V2", "6-16", Value{{"code", 0}, {"msg", ""}, {"data", Value::object()}});
    }
    UITestDriver driver;
};


TEST_F(NoticeListTest, GiftListPagesByTwentyCachesUnderItsSlotAndReloadsTheCounts) {
    // Offset 0 gets a full page, ids 1 to 20; any other offset gets 19 rows, ids 21 to 39. Being
    // one row short of the limit is what marks the second page as the last.
    server.on("V2", "6-9", [](const testsupport::CommunityRequest& r) {
        return r.params.value("start", 0) == 0 ? page(giftItem, 1, 20) : page(giftItem, 21, 19);
    });
    auto list = New<OVGiftSendMessageVC>();
    show(list);
    pump();
    EXPECT_EQ(list->title(), NSBundle_Orvyn::ovLocalizedString("Home_recgiftTitle"));
    EXPECT_EQ(list->dataArray().size(), 20u);
    // The default of -1 makes a request without the parameter fail the check instead of passing by
    // accident.
    EXPECT_EQ(server.last("V2", "6-9")->params.value("limit", -1), 20);
    EXPECT_TRUE(list->moreFooter()) << "a full page offers more";
    EXPECT_EQ(list->messageType(), 6);
    EXPECT_EQ(list->cacheKey(), "orvyn-message-6-42");
    EXPECT_EQ(OVInfoCacheUtil::sharedInstance()->getMessageDataWithCode(6, 42), page(giftItem, 1, 20))
        << "the first page's reply, whole, in the feed cache";
    EXPECT_EQ(server.count("V2", "6-16"), 1u) << "an accepted page reloads the counts";

    // Passing false continues the list instead of starting over: the request begins at 20, the
    // number of rows already held, and its 19 rows are appended to make 39.
    list->loadMessages(false);
    pump();
    EXPECT_EQ(server.last("V2", "6-9")->params.value("start", -1), 20);
    EXPECT_EQ(list->dataArray().size(), 39u);
    EXPECT_FALSE(list->moreFooter()) << "a short page ends the list";

    // A new list shows the cached first page before its refresh is even sent.
    auto cached = New<OVGiftSendMessageVC>();
    cached->loadViewIfNeeded();
    // Twenty rows, not 39: the second page was added to the first list's rows but not to the
    // cached reply.
    EXPECT_EQ(cached->dataArray().size(), 20u);
}

TEST_F(NoticeListTest, AGiftRowNamesTheSenderInBlueCountsTheCharmAndOpensTheSender) {
    server.on("V2", "6-9", page(giftItem, 1, 1));
    auto list = New<OVGiftSendMessageVC>();
    auto nav = show(list);
    pump();
    auto row = std::dynamic_pointer_cast<OVGiftMessageCell>(
        list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 120);
    // The gift line joins gift_name and gift_num from the row.
    EXPECT_EQ(row->giftNumLabel()->text(), "玫瑰 +3");
    // The charm shown is the gift's charm times the number given: 10 * 3 = 30.
    EXPECT_EQ(row->giftCharmLabel()->text(), NSBundle_Orvyn::ovLocalizedString("charmValue") + " +30");
    EXPECT_TRUE(row->msgLabel()->isHidden());
    const auto name = row->nameLabel()->attributedText();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->string(), "墨离 " + NSBundle_Orvyn::ovLocalizedString("Home_giftToYou"));
    const auto blue = UIColor::colorWithRed(0x36 / 255.0, 0xa6 / 255.0, 0xfa / 255.0, 1);
    const auto grey = UIColor::colorWithRed(0x33 / 255.0, 0x33 / 255.0, 0x33 / 255.0, 1);
    // Character 0 belongs to the nickname and the last character to the phrase after it, so these
    // two checks cover both colour runs.
    EXPECT_TRUE(name->attributesAtIndex(0).foregroundColor->isEqual(*blue));
    EXPECT_TRUE(name->attributesAtIndex(name->length() - 1).foregroundColor->isEqual(*grey));

    ASSERT_TRUE(list->tableView()->simulateTapRow(NSIndexPath::indexPathForRow(0, 0)));
    // Gives the push time to finish before the top controller is read.
    driver.wait(0.5);
    EXPECT_NE(nav->topViewController(), list);
    // Back to the list before the second way in is tried; otherwise the page opened by the row tap
    // would still be on top and the avatar check would pass whatever the avatar did.
    nav->popViewControllerAnimated(false);
    // The cell only exposes a callback, which the list has to fill in; calling an empty one would
    // end the test with an exception.
    ASSERT_TRUE(row->clickAvatar);
    row->clickAvatar();
    driver.wait(0.5);
    EXPECT_NE(nav->topViewController(), list);
}

TEST_F(NoticeListTest, SystemNoticesGrowWithTheirTextAndUseTheirOwnMethodsAndSlots) {
    // One unbroken run of 400 letters, so the height can grow only if the text wraps inside a word
    // as well.
    const std::string longText(400, 'x');
    server.on("V2", "6-15", Value{{"code", 0},
                                  {"msg", ""},
                                  {"data", {noticeItem(1, "版本更新"), noticeItem(2, longText), noticeItem(3, "")}}});
    auto list = New<OVUpdateMessageVC>();
    show(list);
    pump();
    EXPECT_EQ(list->title(), NSBundle_Orvyn::ovLocalizedString("Home_systemNotify"));
    EXPECT_EQ(list->messageType(), 8);
    // The height checks below index rows 0 to 2, so the test stops here if they are not there.
    ASSERT_EQ(list->dataArray().size(), 3u);
    EXPECT_FALSE(list->moreFooter());
    // Reads the height the table really uses for the row, so it can be compared with what the
    // cell's static function computes.
    const auto height = [&](NSInteger row) {
        return list->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).height();
    };
    EXPECT_EQ(height(0), OVUpdateMessageCell::getHeightWithMsg("版本更新"));
    EXPECT_GT(height(1), height(0) * 2) << "several lines";
    // The third notice has no text, and its row gets the height of a one-line sample instead of
    // collapsing.
    EXPECT_EQ(height(2), OVUpdateMessageCell::getHeightWithMsg("CACU"));
    auto row = std::dynamic_pointer_cast<OVUpdateMessageCell>(
        list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->msgLabel()->text(), "版本更新");
    EXPECT_FALSE(row->timeLabel()->text().empty());

    auto gifts = New<OVGiftSystemMessageVC>();
    // This list is never shown, so its method, type and key must be known without a view or a
    // reply.
    EXPECT_EQ(gifts->method(), "6-8");
    EXPECT_EQ(gifts->messageType(), 7);
    EXPECT_NE(gifts->cacheKey(), list->cacheKey());
}

// The first page kept in the feed cache per list and user: shown at once,
// with more offered only for a full page; a refresh without items keeps it;
// a stored reply that was refused or holds nothing shows nothing.
TEST_F(NoticeListTest, TheCachedFirstPageShowsAtOnceAndAnEmptyRefreshKeepsIt) {
    // The stored value is a whole reply with its code, because the list judges the cached reply as
    // it would a fresh one: the refused case carries three good rows and still shows none.
    struct Case {
        const char* name;
        Value stored;
        std::size_t rows;
        bool more;
    } cases[] = {
        {"full page", page(giftItem, 1, 20), 20, true},
        {"short page", page(giftItem, 1, 19), 19, false},
        {"refused", Value{{"code", 500}, {"msg", "busy"}, {"data", page(giftItem, 1, 3)["data"]}}, 0, false},
        {"no items", page(giftItem, 1, 0), 0, false},
        {"not a list", Value{{"code", 0}, {"data", Value::object()}}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Type 6 and uid 42 form the slot the gift list reads; each round overwrites what the
        // round before left there.
        ASSERT_TRUE(OVInfoCacheUtil::sharedInstance()->saveMessageData(c.stored, 6, 42));
        // The server has nothing newer: its first page is empty.
        server.on("V2", "6-9", page(giftItem, 100, 0));
        auto list = New<OVGiftSendMessageVC>();
        // Loads the view without pumping, so the rows counted next come from the cache and not
        // from the server.
        list->loadViewIfNeeded();
        EXPECT_EQ(list->dataArray().size(), c.rows);
        // Twenty cached rows equal the page limit and offer more; nineteen do not.
        EXPECT_EQ(static_cast<bool>(list->moreFooter()), c.more);
        // The refresh brings no items: the cached rows stay, the footer goes.
        show(list);
        pump();
        EXPECT_EQ(list->dataArray().size(), c.rows);
        EXPECT_FALSE(list->moreFooter());
        // The background view stands for the empty state, so it must be absent while cached rows
        // are still on display.
        EXPECT_EQ(static_cast<bool>(list->tableView()->backgroundView()), c.rows == 0) << "the empty state";
    }
    // Another user, another list: nothing of it.
    EXPECT_TRUE(OVInfoCacheUtil::sharedInstance()->getMessageDataWithCode(6, 43).is_null());
    EXPECT_TRUE(OVInfoCacheUtil::sharedInstance()->getMessageDataWithCode(8, 42).is_null());
}

TEST(NoticeRowHeightTest, AnEmptyNoticeIsAsTallAsOneLine) {
    // Both functions take a string and return a height, so one loop runs the same checks on each
    // through a pointer.
    for (auto height : {&OVMessageBaseCell::getHeightWithMsg, &OVUpdateMessageCell::getHeightWithMsg}) {
        EXPECT_EQ(height(""), height("CACU"));
        EXPECT_GT(height(std::string(300, 'x')), height("CACU"));
        // A height equal to its own ceiling is a whole number, so rows are not laid out at
        // fractions of a point.
        EXPECT_EQ(height("CACU"), std::ceil(height("CACU")));
    }
    // For the same single line the base cell is 26 points taller than the update cell.
    EXPECT_EQ(OVUpdateMessageCell::getHeightWithMsg("CACU") + 26, OVMessageBaseCell::getHeightWithMsg("CACU"));
}

TEST(NoticeRowHeightTest, ACommentNoticeShowsItsContentAsRichTextBelowTheSenderLine) {
    auto cell = New<OVMessageTweetCommentCell>(UITableViewCellStyle::Default, "OVMessageTweetCommentCell");
    // Without a message the cell still sets a rich text on its content view, so the layout below
    // can be checked without building a notice.
    cell->setMessage(std::nullopt);
    ASSERT_TRUE(cell->orgContentSubView()->content());
    EXPECT_EQ(cell->orgContentSubView()->content()->string(), "media");
    // The plain label of the base cell must be out of the view tree, or it would be drawn along
    // with the rich text.
    EXPECT_FALSE(cell->msgLabel()->superview());
    EXPECT_EQ(OVMessageTweetCommentCell::getHeightWithMsg(""), OVMessageTweetCommentCell::getHeightWithMsg("CACU"));
    const CGFloat height = OVMessageTweetCommentCell::getHeightWithMsg("打得漂亮！下次开黑带我一个");
    cell->setFrame(CGRect{0, 0, 375, height});
    // Frames are settled only by layout, so it is forced before the content frame is read.
    cell->layoutIfNeeded();
    const CGRect content = cell->orgContentSubView()->frame();
    EXPECT_EQ(content.minY(), 56);
    EXPECT_EQ(content.minX(), 10);
    // The 66 points are the 56 above the content and 10 below it, so the computed row height and
    // the layout have to change together.
    EXPECT_EQ(content.height(), height - 66);
}

TEST_F(NoticeListTest, AnEmptyFirstReplyShowsTheEmptyStateOnlyWithoutItems) {
    server.on("V2", "6-15", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    auto list = New<OVUpdateMessageVC>();
    show(list);
    pump();
    // Compares identity: the background has to be the list's own noneDataView and not just some
    // view. The cast gives both sides the same reference type.
    EXPECT_EQ(list->tableView()->backgroundView(), Ref<UIView>(list->noneDataView()));
}

}  // namespace
