// The floor page against the fake community server: reply pages and their
// footer, answering the floor or a reply, the floor's reply preview kept in
// step, deleting replies and the floor, and the floor's sheet.
#include <gtest/gtest.h>

#include "ThreadFixtures.h"
#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/model/AdminOperate.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVFollowReplyModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "forum/OVFollowDetailViewController.h"
#include "forum/OVFollowPostCell.h"
#include "forum/OVInputBar.h"
#include "forum/OVPostDetailViewController.h"
#include "forum/OVPostReportViewController.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "network/mapping/ModelMapper.h"
#include "support/ViewShots.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

namespace {

// The default author 300 is not the signed-in user, who is 42 in these tests. The text names the
// pid, so each reply can be told apart.
Value followReplyJson(std::int64_t pid, const std::string& author, std::int64_t authorid = 300) {
    return Value{{"pid", pid}, {"author", author}, {"authorid", authorid}, {"replyname", ""},
                 {"replyMessage", Value::array({"回复正文 " + std::to_string(pid) + "|text"})}};
}

// The pids count up from firstPid, so followReplyPage(21, 20) continues a first page of 1 to 20. A
// count of 0 is a successful but empty page, the sign that the list has ended.
Value followReplyPage(std::int64_t firstPid, int count) {
    Value data = Value::array();
    for (int i = 0; i < count; ++i) data.push_back(followReplyJson(firstPid + i, "U" + std::to_string(firstPid + i)));
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

// Opens the floor page on a navigation stack above an empty root. The page and the fixture share
// one floor object, so a test reads the changes to the reply preview straight from floor.
class FollowDetailTest : public forumtest::ThreadPageTest {
protected:
    Ref<UINavigationController> nav;
    Ref<UIViewController> root;
    Ref<OVFollowListFollowModel> floor;

    void SetUp() override {
        forumtest::ThreadPageTest::SetUp();
        signInCommunity();
        // Sending and deleting succeed by default; a test of a refusal registers its own answer
        // over these.
        server.on("V1.2", "3-1", Value{{"code", 0}, {"msg", ""},
                                      {"data", Value{{"pid", 7001}, {"author", "Nick"}, {"createTime", 1700000000}}}});
        server.on("V1.2", "3-3", Value{{"code", 0}, {"msg", ""}});
        floor = modelFromJson(forumtest::floorJson(1002, 2));
        // One short of the four at which the preview stops growing: the first reply sent still
        // joins it and the second does not.
        floor->replyPost.resize(3);  // a preview of three replies
    }
    static Ref<OVFollowListFollowModel> modelFromJson(const Value& json) {
        return ModelMapper::modelOfClass<OVFollowListFollowModel>(json);
    }
    Ref<OVFollowDetailViewController> openFloor(const Value& firstPage, Ref<OVFollowReplyModel> reply = nullptr,
                                                bool showReplyFirst = false) {
        // Registered before the push, because showing the page starts the first request.
        server.on("V1.2", "5-4", firstPage);
        auto detail = New<OVFollowDetailViewController>();
        detail->tid = 5;
        detail->fid = 7;
        detail->detailFollow = floor;
        detail->replyToReply = reply;
        detail->showReplyFirst = showReplyFirst;
        // An empty page underneath gives the floor page somewhere to return to, so a test can see
        // that it left.
        root = New<UIViewController>();
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        nav = New<UINavigationController>(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Taken anew at each opening, since some tests open the floor several times and the server
        // goes on counting. A fixed number would already be reached on the second round.
        const std::size_t before = server.count();
        nav->pushViewController(detail, false);
        window->layoutIfNeeded();
        settle(before + 1);
        // The request counts as soon as it arrives; the replies are listed only when the page has
        // stopped refreshing.
        testenv::waitFor([&] { return !detail->isRefreshing(); });
        return detail;
    }
    // The HUD puts its message in either of two labels, and the details label wins if it has text.
    // Without a HUD the result is empty, so a comparison fails cleanly.
    std::string tip(OVFollowDetailViewController& detail) {
        auto hud = detail.hud().hud();
        if (!hud) return {};
        return hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText();
    }
    void send(OVFollowDetailViewController& detail, const std::string& text) {
        // The text goes in first and is then sent through the bar's own handler, so the length
        // check and the clearing of the bar take part in the test.
        detail.inputBar()->setText(text);
        detail.inputBar()->sendClicked();
    }
    // Until the request has been answered and its outcome shown (the HUD turns to a text tip).
    void waitForOutcome(OVFollowDetailViewController& detail, const char* method, std::size_t count) {
        // The count is the total for the test and not for this call, so a second send has to wait
        // for 2. The HUD condition is needed because a request that arrived has not yet been
        // answered.
        testenv::waitFor([&] {
            auto hud = detail.hud().hud();
            return server.count("V1.2", method) >= count && hud && hud->mode() == ProgressHUDMode::Text;
        });
        // Runs what is already due, so that work queued along with the tip is done before the test
        // looks at the result.
        RunLoop::main().runDue();
    }
};

TEST_F(FollowDetailTest, OpenedFromTheFooterLoadsRepliesWithoutTheKeyboard) {
    auto detail = openFloor(followReplyPage(1, 5));
    const auto page = server.last("V1.2", "5-4");
    ASSERT_TRUE(page);
    // The first page starts at 0 and asks for 20 replies. Only these four parameters are compared,
    // so others may be added without breaking the test.
    const Value expected{{"tid", 5}, {"pid", 1002}, {"start", 0}, {"limit", 20}};
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(page->params.value(key, Value()), value) << key;
    EXPECT_EQ(detail->replyArray().size(), 5u);
    EXPECT_EQ(detail->title(), "2楼");
    EXPECT_FALSE(detail->inputBar()->textView()->isFirstResponder());
    // Section 0 is the floor itself and section 1 its replies.
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(1), 5);
    // Five replies are fewer than the 20 asked for, so there is no next page and no footer to load
    // one.
    EXPECT_FALSE(detail->moreFooter());
    EXPECT_FALSE(writeViewShot(window, "floor-detail").empty());
}

// The answered reply is handed in by the caller and is not on the loaded page: its pid is 3001,
// while the page has 1 to 3. The bar must not depend on finding it in the list.
TEST_F(FollowDetailTest, OpenedFromAReplyAnswersItsAuthorOnceTheBarIsThere) {
    auto answered = ModelMapper::modelOfClass<OVFollowReplyModel>(followReplyJson(3001, "Bexa"));
    auto detail = openFloor(followReplyPage(1, 3), answered, true);
    EXPECT_EQ(detail->inputBar()->placeHolder(), "回复 Bexa：");
    // The focus was asked for before the bar was on screen; it took it once attached.
    EXPECT_EQ(detail->inputBar()->superview(), detail->view());
    EXPECT_TRUE(detail->inputBar()->textView()->isFirstResponder());

    send(*detail, "谢谢你的回复");
    waitForOutcome(*detail, "3-1", 1);
    // The answered reply goes in replypostid, while pid remains that of the floor.
    EXPECT_EQ(server.last("V1.2", "3-1")->params.value("replypostid", Value()), 3001);
    EXPECT_EQ(server.last("V1.2", "3-1")->params.value("pid", Value()), 1002);
    // Three replies were all there are, so the new one is put at the end of the list at once. It
    // carries the signed-in user's id 42 and the name of the person answered.
    ASSERT_EQ(detail->replyArray().size(), 4u);
    EXPECT_EQ(detail->replyArray().back()->replyname, "Bexa");
    EXPECT_EQ(detail->replyArray().back()->authorid, 42);
    // The preview grows along with the list, from three to four.
    ASSERT_EQ(floor->replyPost.size(), 4u);
    EXPECT_EQ(floor->replyPost.back()->replyname, "Bexa");
    // After a successful send the target is cleared. If it stayed, the next reply would again go
    // to Bexa.
    EXPECT_FALSE(detail->replyToReply);
    EXPECT_EQ(detail->inputBar()->placeHolder(), "输入回复...");
}

TEST_F(FollowDetailTest, ShortRepliesAreRefusedAndComeBack) {
    auto detail = openFloor(followReplyPage(1, 2));
    // Four characters but twelve bytes in UTF-8: the limit of five has to count characters, or
    // this text would pass.
    send(*detail, "四个字啊");
    EXPECT_EQ(tip(*detail), "回复内容不得少于5字");
    // The text returns to the bar a moment later, so the clock is moved on before the check.
    RunLoop::main().advance(0.5);
    EXPECT_EQ(detail->inputBar()->text(), "四个字啊");
    EXPECT_EQ(server.count("V1.2", "3-1"), 0u);
    detail->inputBar()->setText("");
    send(*detail, " 五 个 ");  // five with the blanks, not trimmed
    waitForOutcome(*detail, "3-1", 1);
    // The blanks are sent as they were typed, so the length that was checked is the length that
    // goes out.
    EXPECT_EQ(server.last("V1.2", "3-1")->params.value("content", Value()), Value::array({" 五 个 "}));
}

TEST_F(FollowDetailTest, AReplyWhileMorePagesRemainIsNotListedButJoinsThePreview) {
    // A full page of 20 means that more may follow, hence the footer.
    auto detail = openFloor(followReplyPage(1, 20));
    ASSERT_TRUE(detail->moreFooter());
    std::vector<std::int64_t> changed;
    // The callback writes into a local vector, so it must be removed before the test ends. The -1
    // stands for a notification whose object is not a floor.
    NSNotificationCenter::defaultCenter().addObserver(this, "OVFollowChangedNotify", [&](const NSNotification& note) {
        auto notified = std::dynamic_pointer_cast<OVFollowListFollowModel>(note.object());
        changed.push_back(notified ? notified->pid : -1);
    });
    send(*detail, "还有更多页的时候");
    waitForOutcome(*detail, "3-1", 1);
    NSNotificationCenter::defaultCenter().removeObserver(this);
    // The new reply belongs after pages that are not loaded yet. Appending it here would put it
    // out of order and list it again when its page comes.
    EXPECT_EQ(detail->replyArray().size(), 20u);
    EXPECT_EQ(floor->replyPost.size(), 4u);
    EXPECT_EQ(changed, std::vector<std::int64_t>{1002});

    // A full preview stays as it is.
    send(*detail, "第二条回复内容");
    waitForOutcome(*detail, "3-1", 2);
    EXPECT_EQ(floor->replyPost.size(), 4u);
}

TEST_F(FollowDetailTest, RefusedSendTipsAndPutsTheTextBack) {
    auto detail = openFloor(followReplyPage(1, 2));
    // The server's own message is shown if there is one; with an empty message the page falls back
    // to its fixed text.
    const struct {
        Value reply;
        const char* tipText;
    } cases[] = {{Value{{"code", 9}, {"msg", "你被禁言了"}}, "你被禁言了"}, {Value{{"code", 9}, {"msg", ""}}, "评论失败"}};
    std::size_t sent = 0;
    for (const auto& c : cases) {
        server.on("V1.2", "3-1", c.reply);
        send(*detail, "这条回复会失败");
        // The count goes up with each case, because the server does not start again between them.
        waitForOutcome(*detail, "3-1", ++sent);
        EXPECT_EQ(tip(*detail), c.tipText);
        // The text comes back so that the user can send it again, and the list must not have
        // gained a reply that the server refused.
        EXPECT_EQ(detail->inputBar()->text(), "这条回复会失败");
        EXPECT_EQ(detail->replyArray().size(), 2u);
        detail->inputBar()->setText("");
    }
}

// A full page cannot tell whether it is the last, so the footer stays until a following page comes
// back empty.
TEST_F(FollowDetailTest, AFullPageKeepsTheFooterAndAnEmptyNextPageEndsIt) {
    auto detail = openFloor(followReplyPage(1, 20));
    ASSERT_TRUE(detail->moreFooter());
    server.on("V1.2", "5-4", followReplyPage(21, 0));
    const std::size_t before = server.count();
    // The argument is the start of the page: 20 asks for what follows the 20 loaded replies, and 0
    // would reload from the top.
    detail->getReplysWithNum(20);
    settle(before + 1);
    testenv::waitFor([&] { return !detail->isLoadMore(); });
    EXPECT_EQ(server.last("V1.2", "5-4")->params.value("start", Value()), 20);
    EXPECT_EQ(detail->replyArray().size(), 20u);
    EXPECT_FALSE(detail->moreFooter());
}

TEST_F(FollowDetailTest, APullDuringALoadMoreRunsOnceThePageArrived) {
    auto detail = openFloor(followReplyPage(1, 20));
    ASSERT_TRUE(detail->moreFooter());
    // Later pages wait at the server until the test lets them go.
    server.onHeld(
        "V1.2", "5-4",
        [](const testsupport::CommunityRequest& r) {
            return r.params.value("start", 0) == 0 ? followReplyPage(1, 20) : followReplyPage(21, 20);
        },
        [](const testsupport::CommunityRequest& r) { return r.params.value("start", 0) != 0; });
    const std::size_t before = server.count("V1.2", "5-4");
    detail->moreFooter()->beginRefreshing();
    // The next page has been asked for but not answered, which is the moment at which the pull has
    // to come.
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "5-4") == before + 1; }));
    detail->refreshHeader()->beginRefreshing();  // waits for the page on its way
    EXPECT_FALSE(detail->isRefreshing());
    server.http().release();
    // Two requests beyond the count taken before: the held page and then the refresh, which went
    // out after the page had arrived. Its start of 0 shows that the pull was kept and not dropped.
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "5-4") == before + 2; }));
    EXPECT_EQ(server.last("V1.2", "5-4")->params.value("start", -1), 0);
    // The second page would bring the list to 40. Being back at 20 shows that the refresh replaced
    // the list and did not add to it.
    ASSERT_TRUE(testenv::waitFor([&] { return !detail->isRefreshing() && detail->replyArray().size() == 20; }));
}

TEST_F(FollowDetailTest, ARefusedPageKeepsTheListAndTips) {
    auto detail = openFloor(followReplyPage(1, 5));
    // The refusal carries replies with pids from 100 on. They must be ignored, because the code
    // decides and not the presence of data; the first pid below would otherwise be 100.
    server.on("V1.2", "5-4", Value{{"code", 3}, {"msg", "太快了"}, {"data", followReplyPage(100, 2)["data"]}});
    const std::size_t before = server.count();
    detail->getReplysWithNum(0);
    settle(before + 1);
    testenv::waitFor([&] { return !detail->isRefreshing(); });
    EXPECT_EQ(detail->replyArray().size(), 5u);
    EXPECT_EQ(detail->replyArray().front()->pid, 1);
    EXPECT_EQ(tip(*detail), "太快了");
    EXPECT_FALSE(detail->isRefreshing());
}

TEST_F(FollowDetailTest, DeletingARepliesResetsThePreview) {
    const struct {
        int loaded;
        std::size_t left;
        std::size_t preview;
    } cases[] = {{5, 4, 4}, {6, 5, 4}};
    for (const auto& c : cases) {
        // Both rounds use the same floor object, so the first round's preview has to be cut back
        // to three.
        floor->replyPost.resize(3);
        auto detail = openFloor(followReplyPage(1, c.loaded));
        const auto third = detail->replyArray()[2]->pid;
        // The first round's delete is still counted, so the wait has to build on the current
        // number.
        const std::size_t deletesBefore = server.count("V1.2", "3-3");
        detail->deleteReplyWithPid(third);
        waitForOutcome(*detail, "3-3", deletesBefore + 1);
        EXPECT_EQ(server.last("V1.2", "3-3")->params.value("pid", Value()), third);
        EXPECT_EQ(detail->replyArray().size(), c.left);
        ASSERT_EQ(floor->replyPost.size(), c.preview);
        // Compares the objects, not their contents: the preview shares its replies with the list.
        EXPECT_EQ(floor->replyPost[0], detail->replyArray()[0]);
        EXPECT_EQ(tip(*detail), "删除回复成功");
    }
}

// Deleting the floor uses the same method as deleting a reply. The pid decides: 1002 is the
// floor's own, so the page announces the deletion and leaves.
TEST_F(FollowDetailTest, DeletingTheFloorLeavesAndTellsTheThreadPage) {
    auto detail = openFloor(followReplyPage(1, 2));
    std::vector<std::int64_t> deleted;
    NSNotificationCenter::defaultCenter().addObserver(this, "OVFollowDeleteNotify", [&](const NSNotification& note) {
        auto notified = std::dynamic_pointer_cast<OVFollowListFollowModel>(note.object());
        deleted.push_back(notified ? notified->pid : -1);
    });
    detail->deleteReplyWithPid(1002);
    waitForOutcome(*detail, "3-3", 1);
    NSNotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(deleted, std::vector<std::int64_t>{1002});
    // The page goes back a little after the tip has appeared, so the clock is moved on before the
    // stack is read.
    RunLoop::main().advance(1.0);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(FollowDetailTest, RefusedDeleteKeepsTheReply) {
    auto detail = openFloor(followReplyPage(1, 3));
    // Empty message: the tip must be the page's fixed text, and the reply stays in the list.
    server.on("V1.2", "3-3", Value{{"code", 4}, {"msg", ""}});
    detail->deleteReplyWithPid(2);
    waitForOutcome(*detail, "3-3", 1);
    EXPECT_EQ(detail->replyArray().size(), 3u);
    EXPECT_EQ(tip(*detail), "删除回复失败");
}

// The first case is an ordinary user, the second the floor's author and the third user 42 again
// with the moderator's right. 举报 is on offer in all three.
TEST_F(FollowDetailTest, TheSheetOffersDeleteOnlyToTheAuthorOrAModerator) {
    const struct {
        std::int64_t uid;
        bool moderator;
        bool offersDelete;
    } cases[] = {{42, false, false}, {1202, false, true}, {42, true, true}};
    for (const auto& c : cases) {
        signInCommunity(c.uid);
        auto user = OVPostApiData::sharedInstance()->userInfo();
        // The right belongs to the signed-in user's record, so it is set after signing in and
        // before the sheet is built.
        user->adminOperate = New<AdminOperate>();
        user->adminOperate->allowdelpost = c.moderator ? 1 : 0;
        auto detail = openFloor(followReplyPage(1, 1));
        detail->followOperation();
        UITestDriver driver(window);
        const auto titles = driver.alertButtonTitles();
        // The uid is added to the message, since a failure inside the loop would not tell which
        // case it was.
        EXPECT_EQ(std::find(titles.begin(), titles.end(), "删除") != titles.end(), c.offersDelete) << c.uid;
        EXPECT_NE(std::find(titles.begin(), titles.end(), "举报"), titles.end());
        // Closes the sheet, so that the next round does not read the buttons of this one.
        EXPECT_TRUE(driver.pressAlertButton("取消"));
    }
    // Reporting pushes the report screen on the floor.
    auto detail = openFloor(followReplyPage(1, 1));
    detail->followOperation();
    UITestDriver driver(window);
    EXPECT_TRUE(driver.pressAlertButton("举报"));
    RunLoop::main().advance(1.0);
    auto report = std::dynamic_pointer_cast<OVPostReportViewController>(nav->topViewController());
    ASSERT_TRUE(report);
    // The report screen must get the very same floor object, together with the pid and the board's
    // fid.
    EXPECT_EQ(report->follow, floor);
    EXPECT_EQ(report->pid, 1002);
    EXPECT_EQ(report->fid, 7);
}

// Only tid and pid are known here, as when a page is opened without a loaded floor. The page
// fetches the floor by 5-5 and needs its answer for the title; the replies come by 5-4.
TEST_F(FollowDetailTest, OpenedWithoutAFloorLoadsItByPid) {
    server.on("V1.2", "5-5", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({forumtest::floorJson(1004, 4)})}});
    server.on("V1.2", "5-4", followReplyPage(1, 2));
    auto detail = New<OVFollowDetailViewController>();
    detail->tid = 5;
    detail->pid = 1004;
    window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(New<UINavigationController>(detail));
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    // Two requests are due, one for the floor and one for its replies. The wait after it covers
    // the time until the replies are listed.
    settle(2);
    testenv::waitFor([&] { return server.count("V1.2", "5-4") >= 1 && !detail->isRefreshing(); });
    EXPECT_EQ(server.last("V1.2", "5-5")->params.value("pid", Value()), 1004);
    ASSERT_TRUE(detail->detailFollow);
    EXPECT_EQ(detail->detailFollow->pid, 1004);
    EXPECT_EQ(detail->title(), "4楼");
    EXPECT_EQ(detail->replyArray().size(), 2u);
}

TEST_F(FollowDetailTest, TheThreadPageOpensAFloorFromItsRowAndItsPreview) {
    answerThread();
    server.on("V1.2", "5-1", forumtest::floorPage(1, 3));
    server.on("V1.2", "5-4", followReplyPage(1, 4));
    auto screen = open(5);
    settle(2);
    testenv::waitFor([&] { return !screen->isRefreshing(); });
    // The served page has floors 1 to 3, but two rows are listed, beginning with floor 2. Row 0 of
    // section 1 is therefore replyArray()[0].
    ASSERT_EQ(screen->replyArray().size(), 2u);
    auto nav2 = screen->navigationController();
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow(0, 1));
    RunLoop::main().advance(1.0);
    auto detail = std::dynamic_pointer_cast<OVFollowDetailViewController>(nav2->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->detailFollow, screen->replyArray()[0]);
    EXPECT_EQ(detail->tid, 5);
    EXPECT_EQ(detail->fid, 7);
    // A tap on the row opens the floor ready to answer, but with no reply as the target, so the
    // answer goes to the floor itself.
    EXPECT_TRUE(detail->showReplyFirst);
    EXPECT_FALSE(detail->replyToReply);
    // Back to the thread page, with time for the change to finish, because the next way in starts
    // from there.
    nav2->popViewControllerAnimated(false);
    RunLoop::main().advance(1.0);

    // A finger on the preview's "更多回复" footer opens the floor without the keyboard.
    UITestDriver driver(window);
    auto footer = driver.findByAccessibilityIdentifier("floor-more-replies");
    ASSERT_TRUE(footer);
    // A real tap at the footer's place, so the test also notices if the row takes the touch
    // instead; that would open the floor with showReplyFirst set.
    ASSERT_TRUE(driver.tap(footer));
    RunLoop::main().advance(1.0);
    detail = std::dynamic_pointer_cast<OVFollowDetailViewController>(nav2->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->showReplyFirst);
    nav2->popViewControllerAnimated(false);
    RunLoop::main().advance(1.0);

    // A preview reply of floor 2 answers that reply.
    auto cell = std::dynamic_pointer_cast<OVFollowPostCell>(
        screen->tableViewCellForRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow(0, 1)));
    // The callback is checked as well as the cell, since calling an empty std::function throws.
    ASSERT_TRUE(cell && cell->clickReply);
    // at() throws if the preview has fewer than two replies, where an index in brackets would read
    // past its end.
    const auto reply = screen->replyArray()[0]->replyPost.at(1);
    cell->clickReply(reply);
    RunLoop::main().advance(1.0);
    detail = std::dynamic_pointer_cast<OVFollowDetailViewController>(nav2->topViewController());
    ASSERT_TRUE(detail);
    // The same reply object is passed on, and the page opens ready to answer it.
    EXPECT_EQ(detail->replyToReply, reply);
    EXPECT_TRUE(detail->showReplyFirst);
}

}  // namespace
