// The community notice lists: paging, the per-user cache of the first page,
// the unread refresh after accepted pages, what taps open, and the two
// containers.
#include <gtest/gtest.h>

#include <filesystem>

#include "UserListTestSupport.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVPostMyCollectModel.h"
#include "community/model/OVTweetMessageNoReadOfDynamicModel.h"
#include "community/model/OVTweetMessageNoReadOfDynamicOrgContentModel.h"
#include "community/model/OVTweetMessageOfBoardCommentModel.h"
#include "forum/OVPostDetailViewController.h"
#include "core/RunLoop.h"
#include "news/OVInfoCacheUtil.h"
#include "support/ViewShots.h"
#include "support/PixelProbe.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "userhome/message/OVBoardAtMeMessageVC.h"
#include "userhome/message/OVBoardCommentMessageVC.h"
#include "userhome/message/OVBoardSystemMessageListVC.h"
#include "userhome/message/OVUpdateMessageCell.h"
#include "6_util/UIColor+HexString.h"
#include "uikit/UIColor.h"
#include "uikit/UITestDriver.h"
#include "userhome/message/OVMessagePostAtCell.h"
#include "userhome/message/OVPostMessageContainerVC.h"
#include "userhome/message/OVPostMyCollectCell.h"
#include "userhome/message/OVTweetMessageContainerVC.h"
#include "userhome/message/OVTweetMessageListVC.h"

namespace {

// Runs the notice lists against prepared server answers, from the request through the rows and the
// cache to the screens that taps open. The builders at the top make single notices and whole
// pages; a test registers them, shows a list or container and pumps before it reads anything.
// Signed-in user, server answers and message cache are shared by the lists within a test, so a
// list opened later may start from what an earlier one stored, and switching the user is how a
// test gets an empty start. The last test checks a cell's text rules without any screen or server.
Value atMeNotice(std::int64_t id) {
    return Value{{"id", id},          {"uid", "300"},      {"nickname", "Lumen"}, {"avatar", ""},
                 {"time", 1700000000}, {"tid", "88"},       {"pid", "5"},          {"fid", 7},
                 {"subject", "战术讨论 " + std::to_string(id)}, {"medal", Value::array()},
                 {"content", Value::array({"@我 看这里|text"})}};
}

// Ids run on from the first one: atMePage(21, 3) holds 21, 22 and 23. The subject carries the id
// too, so a row can be told from its text.
Value atMePage(std::int64_t first, int count) {
    Value data = Value::array();
    for (int i = 0; i < count; ++i) data.push_back(atMeNotice(first + i));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

Value tweetNotice(std::int64_t from, bool withEntry) {
    Value notice{{"from_uid", from},    {"to_uid", 42},       {"from_username", "Kestrel"},
                 {"from_photourl", ""}, {"msg", "评论了你的动态"}, {"add_time", 1700000000},
                 {"medal", Value::array()}};
    // Without an entry the orgcontent key is left out altogether, rather than sent empty.
    if (withEntry) notice["orgcontent"] = Value{{"id", 555}, {"content", "原文"}};
    return notice;
}


class MessageListsTest : public userhometest::UserListTest {};


TEST_F(MessageListsTest, MentionListPagesCachesPerUserAndRefreshesTheCounter) {
    signInCommunity(42, "sid-42");
    // Registered with empty data, because the test is about how often the counter is asked and not
    // about its numbers.
    server.on("V2", "6-16", Value{{"code", 0}, {"msg", ""}, {"data", Value::object()}});
    // Answers by offset: start 0 gets a full page of 20, any other start gets a short page of 3,
    // which is how the list learns that nothing follows.
    server.on("V2", "6-17", [](const testsupport::CommunityRequest& r) {
        return r.params.value("start", 0) == 0 ? atMePage(1, 20) : atMePage(21, 3);
    });
    auto list = New<OVBoardAtMeMessageVC>();
    show(list);
    pump();
    auto sent = server.last("V2", "6-17");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->params.value("sid", ""), "sid-42");
    EXPECT_EQ(sent->params.value("start", -1), 0);
    EXPECT_EQ(sent->params.value("limit", -1), 20);
    ASSERT_EQ(list->dataArray().size(), 20u);
    // 20 rows came back for a limit of 20, so there may be more and the footer is offered.
    EXPECT_TRUE(list->moreFooter());
    // One accepted page, one refresh of the unread counter.
    EXPECT_EQ(server.count("V2", "6-16"), 1u);
    // The stored page is looked up by message type and user id together; the list's own key must
    // carry the id as well, or two users would share one page.
    EXPECT_FALSE(OVInfoCacheUtil::sharedInstance()->getMessageDataWithCode(list->messageType(), 42).is_null());
    EXPECT_NE(list->cacheKey().find("-42"), std::string::npos);
    auto row = std::dynamic_pointer_cast<OVMessagePostAtCell>(
        list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->msgLabel()->text(), "战术讨论 1");
    EXPECT_NE(row->subjectLabel()->text().find("：@我 看这里"), std::string::npos);
    EXPECT_EQ(row->nameLabel()->text(), "Lumen");

    // false asks for the next page and not a refresh. The offset is the number of rows held, 20;
    // the 3 rows that come back make 23, and being fewer than the limit they take the footer away.
    list->loadMessages(false);
    pump();
    EXPECT_EQ(server.last("V2", "6-17")->params.value("start", -1), 20);
    EXPECT_EQ(list->dataArray().size(), 23u);
    EXPECT_FALSE(list->moreFooter());

    // The next time the list opens, the cached page shows though the server fails.
    server.on("V2", "6-17", Value{{"code", 500}, {"msg", "busy"}});
    auto again = New<OVBoardAtMeMessageVC>();
    show(again);
    pump();
    // 20 and not 23: the second page was shown but never stored, as the cache keeps the first page
    // alone.
    EXPECT_EQ(again->dataArray().size(), 20u);

    // Another user sees nothing of it.
    signInCommunity(43, "sid-43");
    auto other = New<OVBoardAtMeMessageVC>();
    show(other);
    pump();
    // The server still fails here, so rows could only have come from the cache, and the page
    // stored for user 42 must not be used for user 43.
    EXPECT_TRUE(other->dataArray().empty());
}

TEST_F(MessageListsTest, MentionTapOpensTheThreadAndEmptyListShowsTheEmptyState) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-17", atMePage(1, 1));
    auto list = New<OVBoardAtMeMessageVC>();
    auto nav = show(list);
    pump();
    // Calls the table's delegate method directly, so the check covers what the list does with a
    // selection and not how a touch finds its row.
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(0, 0));
    // The main run loop has to move on before the stack is read, so that work the tap left there
    // has run.
    RunLoop::main().advance(1);
    auto thread = std::dynamic_pointer_cast<OVPostDetailViewController>(nav->topViewController());
    ASSERT_TRUE(thread);

    // A refresh without items keeps the row shown; a list that never held
    // one shows the empty state.
    server.on("V2", "6-17", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    list->loadMessages(true);
    pump();
    EXPECT_EQ(list->dataArray().size(), 1u);
    EXPECT_FALSE(list->tableView()->backgroundView());
    // User 42 has a stored page with one row, which would fill a new list before the server
    // answers. A user with nothing stored is needed to reach the empty state.
    signInCommunity(43, "sid-43");
    auto empty = New<OVBoardAtMeMessageVC>();
    show(empty);
    pump();
    EXPECT_TRUE(empty->dataArray().empty());
    EXPECT_TRUE(empty->tableView()->backgroundView());
}

// The author and thread ids come as texts and are read whole: one that is
// not an id opens nothing rather than its leading digits' user or thread.
TEST_F(MessageListsTest, MentionIdsThatAreNotWholeNumbersOpenNothing) {
    signInCommunity(42, "sid-42");
    // The texts with letters, spaces, an exponent or a point would all pass a reader that stops at
    // the first odd character or skips leading blanks: "88abc" would become 88. -300 and 0 are
    // whole numbers but not positive, so they open nothing either.
    const struct {
        const char* uid;
        const char* tid;
        bool opens;
    } cases[] = {
        {"300", "88", true},
        {"88004abc", "88abc", false},
        {"300 ", " 88", false},
        {"3e2", "8.8", false},
        {"-300", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        Value notice = atMeNotice(1);
        notice["uid"] = c.uid;
        notice["tid"] = c.tid;
        // Replaced before each new list is shown. All rounds share user 42, so the answer of this
        // round must take the place of a page stored by the last one before the row is tapped.
        server.on("V2", "6-17", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({notice})}});
        auto list = New<OVBoardAtMeMessageVC>();
        auto nav = show(list);
        pump();
        ASSERT_EQ(list->dataArray().size(), 1u);
        const auto row = NSIndexPath::indexPathForRow(0, 0);
        list->tableViewDidSelectRowAtIndexPath(*list->tableView(), row);
        RunLoop::main().advance(1);
        auto thread = std::dynamic_pointer_cast<OVPostDetailViewController>(nav->topViewController());
        EXPECT_EQ(thread != nullptr, c.opens);
        if (thread) {
            EXPECT_EQ(thread->tid(), 88);
            // Back to the list before the avatar is tried; with the thread still on top, the check
            // below would hold without the avatar doing anything.
            nav->popViewControllerAnimated(false);
        }
        // The cell is asked for through the list's own method, since that is where the avatar
        // action is attached to it.
        auto cell = std::dynamic_pointer_cast<OVMessagePostAtCell>(
            list->tableViewCellForRowAtIndexPath(*list->tableView(), row));
        ASSERT_TRUE(cell && cell->clickAvatar);
        cell->clickAvatar();
        RunLoop::main().advance(1);
        // Any controller other than the list counts as opened here; its class is not looked at.
        EXPECT_EQ(nav->topViewController() != list, c.opens) << "the author's home";
    }
}

TEST_F(MessageListsTest, NoticeWithoutItsEntryOpensNothing) {
    signInCommunity(42, "sid-42");
    // Two notices alike but for the entry: row 0 has none and row 1 has one, so the difference
    // between the two taps comes from the entry alone.
    server.on("V2", "6-4", Value{{"code", 0},
                                 {"msg", ""},
                                 {"data", Value::array({tweetNotice(7, false), tweetNotice(8, true)})}});
    auto list = OVTweetMessageListVC::listOfKind(OVTweetMessageListVC::kKindComments);
    auto nav = show(list);
    pump();
    // Two numbers are in play: the kind goes to the server as type 2, while messageType(), which
    // picks the cache slot, is 4 for the same list.
    EXPECT_EQ(server.last("V2", "6-4")->params.value("type", -1), 2);
    EXPECT_EQ(list->messageType(), 4);
    ASSERT_EQ(list->dataArray().size(), 2u);
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(0, 0));
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), list);
    auto withEntry = std::dynamic_pointer_cast<OVTweetMessageNoReadOfDynamicModel>(list->dataArray()[1]);
    ASSERT_TRUE(withEntry && withEntry->orgcontent);
    // The id inside orgcontent arrives in the model as content_id; 555 shows that the entry was
    // parsed and not merely created.
    EXPECT_EQ(withEntry->orgcontent->content_id, 555);
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(1, 0));
    RunLoop::main().advance(1);
    EXPECT_NE(nav->topViewController(), list);
}

TEST_F(MessageListsTest, KindsNameTheirSlotsAndAnUnknownKindNeitherCachesNorCounts) {
    // For the known kinds, kind and slot add up to 6 (1 and 5, 2 and 4, 3 and 3). Kinds 0 and 7
    // both give -1, so an unknown kind is caught and not worked out by that sum, which would give
    // 6 for kind 0.
    const std::vector<std::pair<int, int>> slots = {{1, 5}, {2, 4}, {3, 3}, {0, -1}, {7, -1}};
    for (const auto& [kind, slot] : slots) EXPECT_EQ(OVTweetMessageListVC::listOfKind(kind)->messageType(), slot) << kind;
    signInCommunity(42, "sid-42");
    server.on("V2", "6-16", Value{{"code", 0}, {"msg", ""}, {"data", Value::object()}});
    server.on("V2", "6-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({tweetNotice(7, true)})}});
    auto list = OVTweetMessageListVC::listOfKind(0);
    show(list);
    pump();
    // An unknown kind still loads and shows its rows. What it goes without is a cache key and the
    // counter refresh that follows an accepted page.
    EXPECT_EQ(list->dataArray().size(), 1u);
    EXPECT_TRUE(list->cacheKey().empty());
    EXPECT_EQ(server.count("V2", "6-16"), 0u);
}

TEST_F(MessageListsTest, ContainersShowTheirPagesInOrder) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-17", atMePage(1, 2));
    // The comments page gets an empty answer on purpose: that it loaded is seen from the number of
    // requests, not from rows.
    server.on("V2", "6-7", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    server.on("V2", "6-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({tweetNotice(7, true)})}});
    auto forum = New<OVPostMessageContainerVC>();
    show(forum);
    pump();
    ASSERT_EQ(forum->controllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVBoardAtMeMessageVC>(forum->controllers()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVBoardCommentMessageVC>(forum->controllers()[1]));
    EXPECT_EQ(server.count("V2", "6-7"), 1u);  // both pages load at once
    auto mentions = std::dynamic_pointer_cast<OVBoardAtMeMessageVC>(forum->controllers()[0]);
    EXPECT_EQ(mentions->tableView()->contentInset().top, 30);  // right under the bar after the refresh
    EXPECT_FALSE(writeViewShot(window, "community-messages").empty());
    // A white bar whose chosen page has a blue stripe and a blue title.
    const auto bar = forum->segmentControl();
    ASSERT_TRUE(bar);
    const auto frames = bar->segmentFrames();
    ASSERT_EQ(frames.size(), 2u);
    // The bar is drawn alone, so the colours counted below cannot come from the lists under it.
    const auto image = renderedAlone(bar);
    EXPECT_EQ(stripedSegments(image, frames, 0x36a6fa), std::vector<int>{0});
    // The lowest 4 points are left out, so the blue stripe under the chosen segment is not counted
    // as part of its title.
    EXPECT_GT(pixelsNear(image, CGRect{frames[0].minX(), 0, frames[0].width(), frames[0].height() - 4}, 0x36a6fa), 0);
    // The title of the other page is matched to a dark grey with a tolerance of 40, because
    // smoothed glyph edges rarely hit the exact colour.
    EXPECT_GT(pixelsNear(image, CGRect{frames[1].minX(), 0, frames[1].width(), frames[1].height() - 4}, 0x333333, 40), 0);

    auto tweets = New<OVTweetMessageContainerVC>();
    show(tweets);
    pump();
    // The order is fixed: comments first, likes second. Both pages share one class, so they are
    // told apart by their kind.
    auto first = std::dynamic_pointer_cast<OVTweetMessageListVC>(tweets->controllers()[0]);
    auto second = std::dynamic_pointer_cast<OVTweetMessageListVC>(tweets->controllers()[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->tweetNoReadType(), OVTweetMessageListVC::kKindComments);
    EXPECT_EQ(second->tweetNoReadType(), OVTweetMessageListVC::kKindLikes);
    EXPECT_FALSE(writeViewShot(window, "tweet-messages").empty());
}

TEST_F(MessageListsTest, ForumSystemNoticesOpenFromTheForumContainerAndFillTheirRows) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-16", Value{{"code", 0}, {"msg", ""}, {"data", Value::object()}});
    server.on("V2", "6-17", atMePage(1, 1));
    server.on("V2", "6-7", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    // A short text, one long enough to wrap and an empty one, so the row height is checked for
    // each of these cases.
    const std::vector<std::string> texts = {"你的帖子《周末开黑》被版主设为精华。",
                                            std::string(120, 'x') + " 一条很长的通知，换行之后整段显示。", ""};
    server.on("V2", "6-5", [texts](const testsupport::CommunityRequest&) {
        Value data = Value::array();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Ids go up from 600 while the times go down by 60 seconds, so the newest notice comes
            // first.
            data.push_back(Value{{"id", 600 + static_cast<int>(i)}, {"fid", 7}, {"tid", 88}, {"msg", texts[i]},
                                 {"time", 1700000000 - 60 * static_cast<int>(i)}});
        }
        return Value{{"code", 0}, {"msg", ""}, {"data", data}};
    });
    auto forum = New<OVPostMessageContainerVC>();
    auto nav = show(forum);
    pump();
    UITestDriver driver(window);
    // The button is found by its visible title in the window, so the test also fails when the
    // button exists but cannot be reached.
    ASSERT_TRUE(driver.tapText(OVPostMessageContainerVC::kSystemMessagesButtonTitle));
    RunLoop::main().advance(1);
    pump();
    auto list = std::dynamic_pointer_cast<OVBoardSystemMessageListVC>(nav->topViewController());
    ASSERT_TRUE(list) << "the forum container offers the forum's system notices";
    EXPECT_EQ(list->title(), OVPostMessageContainerVC::kSystemMessagesTitle);
    auto sent = server.last("V2", "6-5");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->params.value("sid", ""), "sid-42");
    EXPECT_EQ(sent->params.value("start", -1), 0);
    EXPECT_EQ(sent->params.value("limit", -1), 20);
    EXPECT_EQ(list->messageType(), 2);
    // Slot 2 for user 42 is the list's messageType() together with the signed-in id, so the first
    // page was stored under the right pair.
    EXPECT_FALSE(OVInfoCacheUtil::sharedInstance()->getMessageDataWithCode(2, 42).is_null());
    // At least one and not exactly one: the container's mention page has also accepted a page by
    // now, and that asks the counter too.
    EXPECT_GE(server.count("V2", "6-16"), 1u);
    ASSERT_EQ(list->dataArray().size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto path = NSIndexPath::indexPathForRow(static_cast<NSInteger>(i), 0);
        // The height the list reports must be the one the cell class works out for the same text;
        // if the two drift apart, long notices are cut off or leave a gap.
        EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(*list->tableView(), path),
                  OVUpdateMessageCell::getHeightWithMsg(texts[i])) << i;
        auto row = std::dynamic_pointer_cast<OVUpdateMessageCell>(list->tableView()->cellForRowAtIndexPath(path));
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->msgLabel()->text(), texts[i]);
        // In UIKit 0 means no limit on lines, which lets the long notice wrap in full.
        EXPECT_EQ(row->msgLabel()->numberOfLines(), 0);
        // The separator is recognised by its look: a visible subview of the line height in the
        // line colour. The background is tested for null before it is compared, since a subview
        // may have none.
        bool lineShown = false;
        for (const auto& sub : row->subviews()) {
            lineShown = lineShown || (!sub->isHidden() && sub->frame().height() == OVBaseCell::kLineHeight &&
                                      sub->backgroundColor() && sub->backgroundColor()->isEqual(
                                          *UIColor_HexString::colorWithHexString("0xe6e6e8")));
        }
        EXPECT_TRUE(lineShown) << "row " << i << " sits above its line";
    }
    EXPECT_FALSE(writeViewShot(window, "forum-system-messages").empty());
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(0, 0));
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), list) << "a tap opens nothing";
}

TEST(PostMyCollectCellTest, QuoteLineByReplyKind) {
    struct Case {
        std::int64_t replyType;
        std::string subject;
        std::string quote;
    };
    // The empty subject is what separates the kinds: a reply to a thread then shows no quote at
    // all, while a reply to a comment keeps its prefix and puts the picture mark in place of the
    // text.
    const std::vector<Case> cases = {
        {0, "版本更新", "回复我的主题：版本更新"},
        {0, "", ""},
        {1, "我的评论", "回复我的评论：我的评论"},
        {1, "", "回复我的评论：[图片]"},
    };
    for (const auto& c : cases) {
        OVTweetMessageOfBoardCommentModel comment;
        comment.reply_type = c.replyType;
        comment.subject = c.subject;
        const OVPostMyCollectModel model(comment);
        EXPECT_EQ(OVPostMyCollectCell::quoteTextOf(model), c.quote) << c.replyType << c.subject;
        // No case sets any reply content, so the reply text is the same "media" whatever the kind
        // or subject.
        EXPECT_EQ(OVPostMyCollectCell::replyTextOf(model), "media");
    }
    // A null model is accepted and gives a height of 0 instead of being read.
    EXPECT_EQ(OVPostMyCollectCell::cellHeightWithMyCollectModel(nullptr), 0);
}

}  // namespace
