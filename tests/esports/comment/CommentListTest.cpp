// The comment page against the esports fake, in both of its uses: one list
// sorted by heat or time on the league page, and the discussion tab's hot
// and latest lists of a bet. Likes (one request however often tapped),
// counts that agree between the lists, deletion by the author, the row
// actions, paging, failed loads, and what the input sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../bet/BetTestSupport.h"
#include "8_db/dbManager/OVDbSignedInUser.h"
#include "8_db/favor/OVFavorManager.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/comment/OVEsportBetCommListVC.h"
#include "esports/comment/OVEsportGuessCommCell.h"
#include "esports/comment/OVEsportGuessCommentView.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "forum/OVPostReportViewController.h"
#include "base/OVBaseHeaderFooterView.h"
#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "support/PixelProbe.h"
#include "support/TestEnvironment.h"
#include "support/ViewShots.h"
#include "uikit/PopoverView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIPasteboard.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "widgets/OVTextView.h"

namespace {

// The usual course of a test is to sign in, open() a page on a topic, act on the page or through
// the test driver, pump() until the answers are in, and then compare the page's lists with what
// the fake received. Taking requests().size() before an action and passing it to calls() narrows
// the check to the requests that action caused.
class CommentListTest : public bettest::BetTest {
protected:
    void SetUp() override {
        bettest::BetTest::SetUp();
        // Each test's sandbox is new: so is the like store.
        OVFavorManager::resetSharedInstance();
        // As start-up does: the like store follows the community session.
        OVDbSignedInUser::setProvider([]() -> std::optional<std::int64_t> {
            // The user is looked up on each call and not captured, because the tests sign in only
            // after SetUp has run.
            auto user = OVPostApiData::sharedInstance()->userInfo();
            // A uid of 0 counts as nobody signed in, the same as no user at all.
            if (!user || user->uid == 0) return std::nullopt;
            return user->uid;
        });
    }
    void TearDown() override {
        // The provider and the like store are shared by the whole process, so both are put back
        // before the page, its window and the base go.
        OVDbSignedInUser::setProvider(nullptr);
        OVFavorManager::resetSharedInstance();
        page.reset();
        shown = {};
        bettest::BetTest::TearDown();
    }
    // Sets up everything the page needs before it is shown, then pumps until its loads have ended.
    // The discussion use turns on two flags together. Topic type 0 is a bet and type 1 a game,
    // which decides whether the requests name a betId or a gameId. A second call within one test
    // replaces the page and its window.
    Ref<OVEsportBetCommListVC> open(int topicType, const std::string& topic, bool discussion = false) {
        page = New<OVEsportBetCommListVC>();
        page->isNeedInset = discussion;
        page->isInNewBetDetail = discussion;
        page->setTopicType(topicType);
        page->setGuessId(topic);
        page->setBetName("话题");
        shown = bettest::showInNavigation(page);
        pump();
        EXPECT_FALSE(page->isWaitingForLists());
        return page;
    }
    // The arguments of every root field `name` the fake received since `from`.
    std::vector<Value> calls(const std::string& name, std::size_t from = 0) {
        std::vector<Value> found;
        const Value all = requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (!all[i].contains("fields")) continue;
            for (const auto& field : all[i]["fields"]) {
                if (field["name"] == name) found.push_back(field["args"]);
            }
        }
        return found;
    }
    static std::vector<std::string> ids(const OVEsportBetCommListVC::CommentList& list) {
        std::vector<std::string> out;
        for (const auto& c : list) out.push_back(c->id);
        return out;
    }
    // Returns the first comment with the id, or null. The hot and latest lists hold separate
    // objects for the same comment, so it matters which list is searched.
    Ref<OVEsportGuessCommentModel> find(const OVEsportBetCommListVC::CommentList& list, const std::string& id) {
        for (const auto& c : list) {
            if (c->id == id) return c;
        }
        return nullptr;
    }
    // Types the text into the page's input and sends it, repost off.
    void send(const std::string& text) {
        auto input = page->commentView();
        // Called only while the button is selected, so that repost ends up off whatever it was
        // before.
        if (input->tweetBtn()->isSelected()) input->syncTweetAction();
        input->textView()->setText(text);
        // Stands for the notice that typing would give, which is where the input checks the new
        // text and sets its send button.
        input->textViewDidChange(*input->textView());
        input->sendComment();
        pump();
    }

    Ref<OVEsportBetCommListVC> page;
    bettest::Shown shown;
};


TEST_F(CommentListTest, TheLeagueListLoadsByHeatAndSwitchesToTime) {
    signInApp();
    open(1, "g1");
    EXPECT_EQ(page->title(), "赛事评论");
    EXPECT_EQ(page->sortBtn()->titleForState(UIControlStateNormal), "热度排序");
    auto loads = calls("comments");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back()["gameId"], "g1");
    // Sort type 1 is heat and 0 is time.
    EXPECT_EQ(loads.back()["sortType"], 1);
    EXPECT_EQ(loads.back()["offset"], 0);
    EXPECT_EQ(loads.back()["limit"], 20);
    // A copy, so the reload further down does not change it.
    auto byHeat = page->comments();
    ASSERT_EQ(byHeat.size(), 7u);
    // Compares neighbours from the second comment on. Equal counts are allowed, as ties have no
    // set order here.
    for (std::size_t i = 1; i < byHeat.size(); ++i) EXPECT_GE(byHeat[i - 1]->likes, byHeat[i]->likes);
    // On the league page there is one section without a header; the discussion tab has two with
    // headers 44 high.
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 1);
    EXPECT_EQ(page->tableViewHeightForHeaderInSection(*page->tableView(), 0), 0);

    page->chooseSortTypeAction();
    ASSERT_TRUE(page->popover() && page->popover()->isShown());
    auto control = std::dynamic_pointer_cast<UISegmentedControl>(page->popover()->contentView());
    ASSERT_TRUE(control);
    // The segments run the other way round from the sort types: segment 0 is heat, sort type 1,
    // and segment 1 is time, sort type 0.
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_EQ(page->popover()->superview(), shown.navigation->view());
    // Opens downwards from 5 points under the button's middle.
    const CGRect button = page->sortBtn()->convertRect(page->sortBtn()->bounds(), shown.navigation->view().get());
    EXPECT_NEAR(page->popover()->arrowPoint().x, button.midX(), 0.01);
    EXPECT_NEAR(page->popover()->frame().origin.y, button.maxY() + 5, 0.01);

    // Marks where the earlier loads end, so that only those caused by the new choice are looked
    // at.
    const std::size_t before = requests().size();
    control->setSelectedSegmentIndex(1);
    // In UIKit an index set from code sends no event, so the event is sent separately, as a finger
    // would cause it.
    control->sendActionsForControlEvents(UIControlEventValueChanged);
    pump();
    EXPECT_FALSE(page->popover()->isShown());
    EXPECT_EQ(page->sortType, 0);
    EXPECT_EQ(page->sortBtn()->titleForState(UIControlStateNormal), "时间排序");
    loads = calls("comments", before);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back()["sortType"], 0);
    EXPECT_EQ(loads.back()["offset"], 0);
    auto byTime = page->comments();
    ASSERT_EQ(byTime.size(), 7u);
    for (std::size_t i = 1; i < byTime.size(); ++i) EXPECT_GE(byTime[i - 1]->createTime, byTime[i]->createTime);
}

// The sort button is a small 50 × 18 blue pill in the bar, its title
// white, with the bar's colour around it.
TEST_F(CommentListTest, TheSortButtonIsASmallBluePill) {
    signInApp();
    open(1, "g1");
    const auto& button = page->sortBtn();
    const CGRect frame = button->convertRect(button->bounds(), shown.window.get());
    // The bar starts below a status bar of 20 and is 44 high, so its middle is at 20 + 22 = 42 in
    // the window.
    EXPECT_EQ(frame.size.width, 50);
    EXPECT_EQ(frame.size.height, 18);
    EXPECT_NEAR(frame.midY(), 20 + 22, 0.5) << "centred on the bar";
    const Ref<UIView> bar = shown.navigation->navigationBar();
    const auto image = renderedAlone(bar);
    const CGRect inBar = button->convertRect(button->bounds(), bar.get());
    // The inset leaves 42 by 14 of the 50 by 18 pill, clear of its rounded ends. The title covers
    // part of that, so a third of the area, 196 pixels, has to be blue.
    EXPECT_GT(pixelsNear(image, inBar.inset(4, 2), 0x297fb2, 8), 42 * 14 / 3) << "the pill's blue around its title";
    // Centred in 44 points, the pill spans about 13 to 31. The strips checked are therefore 0 to
    // 12 and 32 to 44, with a point left out on either side for its edge.
    EXPECT_EQ(pixelsNear(image, CGRect{inBar.minX(), 0, inBar.width(), inBar.minY() - 1}, 0x297fb2, 8), 0)
        << "nothing of it above";
    EXPECT_EQ(pixelsNear(image, CGRect{inBar.minX(), inBar.maxY() + 1, inBar.width(), 44 - inBar.maxY() - 1}, 0x297fb2, 8), 0)
        << "nothing of it below";
}

// The choice has a clear tint: the chosen segment is blue all over with its
// title white, the other white with its title grey.
TEST_F(CommentListTest, TheSortChoiceShowsBothTitlesInTheirStyles) {
    signInApp();
    open(1, "g1");
    page->chooseSortTypeAction();
    auto control = std::dynamic_pointer_cast<UISegmentedControl>(page->popover()->contentView());
    ASSERT_TRUE(control);
    writeViewShot(shown.window, "comment-sort-choice");
    const auto frames = control->segmentFrames();
    ASSERT_EQ(frames.size(), 2u);
    // Both choices are drawn with the same control, so the styles have to follow the selection and
    // not the segment's place.
    for (const int chosen : {0, 1}) {
        SCOPED_TRACE(chosen);
        control->setSelectedSegmentIndex(chosen);
        const auto image = renderedAlone(control);
        EXPECT_GT(pixelsNear(image, frames[chosen], 0x36a6fa), 0) << "the chosen title's blue";
        // Text is matched with 40 where flat colour takes 8, since the smoothed edges of glyphs
        // blend with what lies behind them.
        EXPECT_GT(pixelsNear(image, frames[chosen], 0xffffff, 40), 0) << "the chosen title's white text";
        EXPECT_GT(pixelsNear(image, frames[1 - chosen], 0x666666, 40), 0) << "the other title's grey";
        EXPECT_EQ(pixelsNear(image, frames[1 - chosen], 0x36a6fa), 0);
        // The corners are far from the title: blue there is the segment's own.
        for (const CGRect& segment : {frames[chosen], frames[1 - chosen]}) {
            const bool isChosen = segment == frames[chosen];
            // Each square of 3 by 3 starts one point in from the left or top edge, or four points
            // before the right or bottom one, so it ends one point inside there too. All 9 pixels
            // have to match.
            for (const CGPoint corner : {CGPoint{segment.minX() + 1, segment.minY() + 1},
                                         CGPoint{segment.maxX() - 4, segment.minY() + 1},
                                         CGPoint{segment.minX() + 1, segment.maxY() - 4},
                                         CGPoint{segment.maxX() - 4, segment.maxY() - 4}}) {
                EXPECT_EQ(pixelsNear(image, CGRect{corner.x, corner.y, 3, 3}, isChosen ? 0x36a6fa : 0xffffff, 8), 9)
                    << (isChosen ? "the chosen segment's blue" : "the other segment's white") << " at " << corner.x
                    << "," << corner.y;
            }
        }
    }
}

TEST_F(CommentListTest, ATapOutsideClosesTheSortChoice) {
    signInApp();
    open(1, "g1");
    page->chooseSortTypeAction();
    ASSERT_TRUE(page->popover()->isShown());
    const std::size_t before = requests().size();
    // The point is low on the left, far from the popover under the sort button at the top.
    EXPECT_TRUE(UITestDriver(shown.window).tapPoint(CGPoint{20, 500}));
    pump();
    EXPECT_FALSE(page->popover()->isShown());
    EXPECT_EQ(page->sortType, 1);
    EXPECT_TRUE(calls("comments", before).empty()) << "closing changes nothing";
}

TEST_F(CommentListTest, ADoubleLikeSendsOneRequest) {
    signInApp();
    open(1, "g1");
    ASSERT_FALSE(page->comments().empty());
    auto first = page->comments().front();
    const auto likes = first->likes;
    page->favorComment(first, false);
    // The second call comes before any pump, so the first request is still on its way. The
    // comment's id in favoringArrays is what holds the second one back, and the id leaves the set
    // once the answer is in.
    page->favorComment(first, false);
    EXPECT_EQ(page->favoringArrays().count(first->id), 1u);
    pump();
    EXPECT_EQ(calls("addLikes").size(), 1u);
    EXPECT_EQ(first->likes, likes + 1);
    EXPECT_TRUE(page->favoringArrays().empty());
    // Recorded on this device: later taps ask nothing.
    page->favorComment(first, false);
    pump();
    EXPECT_EQ(calls("addLikes").size(), 1u);
    EXPECT_EQ(first->likes, likes + 1);
    // The server counted it once as well.
    page->refreshData();
    pump();
    // A refresh may bring new objects, so the comment is looked up by its id and not read from the
    // old pointer.
    EXPECT_EQ(find(page->comments(), first->id)->likes, likes + 1);
}

TEST_F(CommentListTest, WithoutANetworkALikeAsksNothing) {
    signInApp();
    open(1, "g1");
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    ASSERT_FALSE(page->comments().empty());
    auto first = page->comments().front();
    // The fake is still running, so a request sent in spite of the missing network would be
    // recorded.
    page->favorComment(first, false);
    pump();
    Reachability::shared()->resetForTesting();
    EXPECT_TRUE(calls("addLikes").empty());
    EXPECT_TRUE(UITestDriver().findByText("请检查网络!"));
}

TEST_F(CommentListTest, TheDiscussionTabShowsHotAndLatestAndTheirCountsAgree) {
    signInApp();
    open(0, "bet-1001", true);
    EXPECT_EQ(page->title(), "竞猜评论");
    EXPECT_FALSE(page->sendView());
    const std::size_t before = requests().size();
    // Starts two loads, and the page counts as waiting until both have ended.
    page->refreshData();
    EXPECT_TRUE(page->isWaitingForLists());
    pump();
    EXPECT_FALSE(page->isWaitingForLists());
    const auto loads = calls("comments", before);
    ASSERT_EQ(loads.size(), 2u);
    for (const auto& load : loads) {
        EXPECT_EQ(load["betId"], "bet-1001");
        EXPECT_EQ(load["offset"], 0);
        // The two loads may arrive in either order, so the limit tells them apart: 5 for the hot
        // list, 20 for the latest.
        const bool hot = load["limit"] == 5;
        EXPECT_EQ(load["sortType"], hot ? 1 : 0);
        if (!hot) { EXPECT_EQ(load["limit"], 20); }
    }
    ASSERT_EQ(page->hotArrays().size(), 3u);
    ASSERT_EQ(page->comments().size(), 3u);
    auto& table = *page->tableView();
    ASSERT_EQ(page->numberOfSectionsInTableView(table), 2);
    for (NSInteger section : {0, 1}) {
        auto header = std::dynamic_pointer_cast<OVBaseHeaderFooterView>(page->tableViewViewForHeaderInSection(table, section));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->tipLabel()->text(), section == 0 ? "热门回复" : "最新回复");
        EXPECT_EQ(page->tableViewHeightForHeaderInSection(table, section), 44);
    }

    // A like on a hot row counts in the latest section too, and back.
    for (const bool hot : {true, false}) {
        const auto& list = hot ? page->hotArrays() : page->comments();
        // The first pass likes the top hot row, the second the last of the latest rows. They have
        // to be different comments, because one already liked on this device would send nothing
        // and the total of two requests would not be reached.
        auto liked = list[hot ? 0 : 2];
        const auto twin = find(hot ? page->comments() : page->hotArrays(), liked->id);
        ASSERT_TRUE(twin);
        // The twin is another object with the same id, so its count only agrees if the page
        // carries the like over to the other list.
        ASSERT_NE(twin, liked);
        const auto likes = liked->likes;
        page->favorComment(liked, hot);
        pump();
        EXPECT_EQ(liked->likes, likes + 1);
        EXPECT_EQ(twin->likes, liked->likes);
    }
    EXPECT_EQ(calls("addLikes").size(), 2u);
}

TEST_F(CommentListTest, TheAuthorDeletesHisCommentFromBothSections) {
    signInApp(71001, "甲");
    open(0, "bet-1001", true);
    page->refreshData();
    pump();
    // Set by hand, so that the deletion can be seen to take it from 3 to 2.
    page->totalComment = 3;
    int deletions = 0;
    page->didDeleteCommentBlock = [&] { ++deletions; };
    auto own = find(page->comments(), "comment-1");
    ASSERT_TRUE(own);
    ASSERT_TRUE(find(page->hotArrays(), "comment-1"));

    UITestDriver driver(shown.window);
    // The third entry depends on the author: the signed-in user gets delete on his own comment,
    // where others get report.
    page->showActionsForComment(own);
    EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"回复", "复制", "删除", "取消"}));
    ASSERT_TRUE(driver.pressAlertButton("删除"));
    EXPECT_EQ(driver.alertMessage(), "确定删除");
    // Deleting takes two presses. Cancelling the second sends nothing and leaves the row.
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    pump();
    EXPECT_TRUE(calls("delComment").empty());
    EXPECT_TRUE(find(page->comments(), "comment-1"));

    page->showActionsForComment(own);
    ASSERT_TRUE(driver.pressAlertButton("删除"));
    ASSERT_TRUE(driver.pressAlertButton("确认"));
    pump();
    EXPECT_EQ(calls("delComment").size(), 1u);
    // Both lists lose the comment without a reload; the refresh at the end then asks the server
    // whether it is gone there as well.
    EXPECT_FALSE(find(page->comments(), "comment-1"));
    EXPECT_FALSE(find(page->hotArrays(), "comment-1"));
    EXPECT_EQ(page->totalComment, 2);
    EXPECT_EQ(deletions, 1);
    page->refreshData();
    pump();
    EXPECT_FALSE(find(page->comments(), "comment-1")) << "gone at the server too";
}

TEST_F(CommentListTest, OthersCommentsOfferReportAndTheServerKeepsThemFromDeletion) {
    signInApp(71001, "甲");
    open(0, "bet-1001", true);
    page->refreshData();
    pump();
    auto other = find(page->comments(), "comment-2");
    ASSERT_TRUE(other);
    UITestDriver driver(shown.window);
    page->showActionsForComment(other);
    EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"回复", "复制", "举报", "取消"}));
    ASSERT_TRUE(driver.pressAlertButton("复制"));
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), other->content);

    int deletions = 0;
    page->didDeleteCommentBlock = [&] { ++deletions; };
    // Called directly, since the menu has no delete entry for this comment. The refusal must leave
    // the row where it is, must not run the block, and has to show its message.
    page->deleteComment(other);
    pump();
    EXPECT_TRUE(find(page->comments(), "comment-2"));
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(driver.findByText("只能删除自己的评论"));
}

TEST_F(CommentListTest, AReportNamesTheTopicsKindAndSendsTheReasonsPosition) {
    struct Case {
        int topicType;
        const char* topic;
        const char* commentId;
        const char* kindWord;
    };
    // Types 1 and 2 share one word for the kind of comment, only type 0 has its own. Type 0 is
    // also the one opened as the discussion tab.
    const Case cases[] = {
        {0, "bet-1001", "comment-2", "竞猜评论"},
        {1, "g1", "comment-5", "赛事评论"},
        {2, "am1", "comment-6", "赛事评论"},
    };
    signInApp(71001, "甲");
    for (const auto& c : cases) {
        open(c.topicType, c.topic, c.topicType == 0);
        page->refreshData();
        pump();
        auto comment = find(page->comments(), c.commentId);
        ASSERT_TRUE(comment) << c.commentId;
        ASSERT_TRUE(comment->user);
        UITestDriver driver(shown.window);
        page->showActionsForComment(comment);
        ASSERT_TRUE(driver.pressAlertButton("举报"));
        pump();
        // Choosing report pushes a screen of its own onto the navigation stack.
        auto report = std::dynamic_pointer_cast<OVPostReportViewController>(shown.navigation->topViewController());
        ASSERT_TRUE(report) << c.topic;
        EXPECT_EQ(report->headerLabel()->text(), "举报 " + comment->user->name + " 的" + c.kindWord);
        // The button reads like the title; its identifier finds it.
        auto button = driver.findByAccessibilityIdentifier("postReportButton");
        ASSERT_EQ(button, Ref<UIView>(report->reportButton()));
        EXPECT_EQ(report->reportButton()->titleForState(UIControlStateNormal), "举报");
        if (c.topicType == 0) {
            EXPECT_FALSE(writeViewShot(shown.window, "report-esports-comment").empty());
        }
        // Three steps send a report: choose a reason, press the button, confirm in the alert.
        ASSERT_TRUE(driver.tapText("重复发帖"));
        ASSERT_TRUE(driver.tap(button));
        ASSERT_TRUE(driver.pressAlertButton("举报"));
        pump();
        const auto sent = calls("reportComment");
        ASSERT_FALSE(sent.empty());
        // The recorded calls add up over the three cases, so the last one belongs to this case.
        EXPECT_EQ(sent.back()["id"], c.commentId);
        EXPECT_EQ(sent.back()["type"], 1) << "the position of 重复发帖, not its community code";
        EXPECT_EQ(sent.back()["description"], "");
        EXPECT_TRUE(driver.findByText("举报成功"));
        // After an accepted report its screen closes by itself and the comment page is on top
        // again.
        EXPECT_EQ(shown.navigation->topViewController(), page);
    }
}

TEST_F(CommentListTest, ARefusedOrLostReportShowsItsFailureAndKeepsTheScreen) {
    signInApp(71001, "甲");
    open(0, "bet-1001", true);
    struct Case {
        const char* commentId;
        bool offline;
    };
    // The fake knows no such comment; then no server answers at all.
    const Case cases[] = {{"comment-none", false}, {"comment-2", true}};
    for (const auto& c : cases) {
        auto comment = New<OVEsportGuessCommentModel>();
        comment->id = c.commentId;
        comment->content = "被举报";
        // The screen is built here and not reached through the menu, because the first case needs
        // a comment that is in no list.
        auto report = New<OVPostReportViewController>();
        report->guessCommentModel = comment;
        shown.navigation->pushViewController(report, false);
        pump();
        if (c.offline) {
            auto& settings = DeploymentSettings::shared();
            // Every environment from -1 to 3 is pointed at a loopback port where nothing listens,
            // so it does not matter which one is in use. The constants are reset after that so
            // that they take up the changed setting.
            for (int env = -1; env <= 3; ++env) settings.setString(env, "kEsportApiUrl", "http://127.0.0.1:1/api/graphql");
            OVAppConstant::sharedInstance().reset();
        }
        UITestDriver driver(shown.window);
        ASSERT_TRUE(driver.tap(Ref<UIView>(report->reportButton())));
        ASSERT_TRUE(driver.pressAlertButton("举报"));
        pump();
        if (c.offline) {
            // The fake's address comes back before the checks, as the settings are shared and the
            // next case or test relies on them.
            fake().pointSettings();
            OVAppConstant::sharedInstance().reset();
        }
        // A refusal and a lost connection give the same message, and the general request failure
        // must not show beside it. The report screen stays on top in both cases.
        EXPECT_TRUE(driver.findByText("举报失败")) << c.commentId;
        EXPECT_FALSE(driver.findByText("请求失败"));
        EXPECT_EQ(shown.navigation->topViewController(), report);
        // Takes this report screen off again, so that the next case starts from the comment page.
        shown.navigation->popViewControllerAnimated(false);
        pump(2);
    }
}

TEST_F(CommentListTest, AFailedLoadEndsTheDiscussionWaitAndKeepsTheLists) {
    signInApp();
    open(0, "bet-1001", true);
    page->refreshData();
    pump();
    // The lists have to be filled first; otherwise the check further down could not tell kept
    // lists from ones that never loaded.
    ASSERT_EQ(page->comments().size(), 3u);
    auto& settings = DeploymentSettings::shared();
    for (int env = -1; env <= 3; ++env) settings.setString(env, "kEsportApiUrl", "http://127.0.0.1:1/api/graphql");
    OVAppConstant::sharedInstance().reset();
    page->refreshData();
    pump();
    fake().pointSettings();
    OVAppConstant::sharedInstance().reset();
    // A failed load has to end the wait just as an answer does, or the tab would stay waiting for
    // good.
    EXPECT_FALSE(page->isWaitingForLists());
    EXPECT_EQ(page->comments().size(), 3u);
    EXPECT_EQ(page->hotArrays().size(), 3u);

    // A topic of no known kind fails before any request: the wait ends too.
    auto odd = New<OVEsportBetCommListVC>();
    odd->isInNewBetDetail = true;
    odd->setTopicType(7);
    odd->setGuessId("x");
    odd->refreshData();
    pump();
    EXPECT_FALSE(odd->isWaitingForLists());
    EXPECT_EQ(odd->numberOfSectionsInTableView(*odd->tableView()), 0);
    EXPECT_EQ(odd->tableView()->backgroundView(), odd->noneDataView());
}

TEST_F(CommentListTest, AFullPageKeepsTheLoadMoreFooterAndAShortOneRemovesIt) {
    signInApp();
    // Twenty-five comments make one full page and a rest of five. They are posted through the
    // client with callbacks that do nothing, as only what the fake stores matters.
    for (int i = 0; i < 25; ++i) {
        OVMatchApiClient::addCommentWithTopicId("g2", 1, "第" + std::to_string(i) + "条", 0, "",
                                                [](bool, const std::optional<std::string>&) {}, [] {});
    }
    // All of them have to be stored before the page opens, or its first load could come up short.
    pump();
    open(1, "g2");
    ASSERT_EQ(page->comments().size(), 20u);
    EXPECT_TRUE(page->moreFooter());
    page->loadMoreData();
    pump();
    EXPECT_EQ(page->comments().size(), 25u);
    // The second load starts at the 20 rows held. It brings 5, fewer than the limit, so there is
    // nothing more to load and the footer is removed.
    EXPECT_EQ(calls("comments").back()["offset"], 20);
    EXPECT_FALSE(page->moreFooter());
}

TEST_F(CommentListTest, AnEmptyTopicShowsTheEmptyView) {
    signInApp();
    open(2, "am-none");
    EXPECT_EQ(page->title(), "赛事评论");
    // With no comments there is no section at all, and the empty view is the table's background.
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 0);
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "暂无评论~");
}

TEST_F(CommentListTest, NewCommentsAndRepliesSetTheirTarget) {
    signInApp();
    open(1, "g1");
    page->jumpToAddComment();
    auto input = page->commentView();
    // The input is laid over the navigation controller's view, above the page. An empty replyId
    // together with kNoReplyUid marks a comment that answers nobody.
    EXPECT_EQ(input->superview(), shown.navigation->view());
    EXPECT_EQ(input->placeHolder(), "说点什么吧");
    EXPECT_EQ(input->replyId, "");
    EXPECT_EQ(input->replyUid, OVEsportGuessCommentView::kNoReplyUid);
    EXPECT_TRUE(input->isCurrentInput());
    // Closes the input before the reply opens it, so that the second target is set from a fresh
    // start.
    input->hideViewTap();
    ASSERT_FALSE(page->comments().empty());
    auto answered = page->comments().front();
    // The reply uses the same input view and only changes its target: the author's name in the
    // placeholder, the comment's id and the author's uid.
    page->replyToComment(answered);
    EXPECT_EQ(input->placeHolder(), "回复:" + answered->user->name);
    EXPECT_EQ(input->replyId, answered->id);
    EXPECT_EQ(input->replyUid, static_cast<std::int64_t>(answered->uid));

    const std::size_t before = requests().size();
    int sent = 0;
    page->didSendCommentBlock = [&] { ++sent; };
    send("同意楼上");
    const auto posts = calls("comment", before);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["replyToId"], answered->id);
    EXPECT_EQ(posts[0]["gameId"], "g1");
    EXPECT_EQ(sent, 1);
    // Nothing set the total in this test, so it goes from 0 to 1 when the comment is accepted.
    EXPECT_EQ(page->totalComment, 1);
    EXPECT_FALSE(input->superview()) << "an accepted comment closes the input";
    pump();
    // The reply is searched for by text and target and not by position, because the list is in
    // order of heat and a new comment need not come first.
    auto reply = page->comments();
    bool found = false;
    for (const auto& c : reply) found = found || (c->content == "同意楼上" && c->replyToId == answered->id);
    EXPECT_TRUE(found) << "the list reloads with the reply";
}

TEST_F(CommentListTest, BlankTextsAreRefusedAndNothingIsSent) {
    signInApp();
    open(1, "g1");
    page->jumpToAddComment();
    const std::size_t before = requests().size();
    // Besides the plain blanks there is U+3000, the wide space of Chinese text, alone and mixed
    // with others. Trimming only ASCII blanks would let it through.
    for (const std::string blank : {" ", "\t", "\n\n", "\u3000\u3000", " \t\u3000\n"}) {
        send(blank);
        // The text cannot be seen in a failure message, so its size in bytes is printed to tell
        // the cases apart.
        EXPECT_TRUE(UITestDriver().findByText("请输入回复.")) << blank.size();
        EXPECT_TRUE(page->commentView()->superview()) << "the input stays open";
    }
    EXPECT_TRUE(calls("comment", before).empty());
}

TEST_F(CommentListTest, LengthLimitsTheSendButton) {
    signInApp();
    open(1, "g1");
    auto input = page->commentView();
    struct Case {
        std::string text;
        bool sendable;
    };
    // The limit is 140, counted in UTF-16 units, so an emoji takes two: 70 letters and 35 emoji
    // make 140 and pass, one emoji more makes 142 and does not. An empty text disables the button
    // as well.
    for (const auto& c : std::vector<Case>{{"", false}, {"a", true}, {std::string(140, 'a'), true},
                                           {std::string(141, 'a'), false}, {std::string(70, 'a') + "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", true},
                                           {std::string(70, 'a') + "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", false}}) {
        input->textView()->setText(c.text);
        input->textViewDidChange(*input->textView());
        EXPECT_EQ(input->sendBtn()->isEnabled(), c.sendable) << c.text.size();
    }
    const std::size_t before = requests().size();
    // The last case has left a text that is too long in the input. Sending is called past the
    // disabled button and still must not make a request.
    input->sendComment();
    pump();
    EXPECT_TRUE(calls("comment", before).empty());
}

TEST_F(CommentListTest, HostileTextsArriveUnchanged) {
    signInApp();
    open(1, "g3");
    // The topic may hold comments from the start, so the count at the end is compared with this
    // one.
    const std::size_t seeded = page->comments().size();
    page->jumpToAddComment();
    // Each text holds something that could break the request if it were not escaped: a quote, a
    // backslash before an n, real line breaks and a tab, characters that would close the argument,
    // an emoji and a zero byte. The last needs its length of 7 given, 3 + 1 + 3 bytes, because a C
    // string would end at the zero.
    for (const std::string& text : {std::string("引号\"里"), std::string("反斜杠\\n不是换行"), std::string("回车\r换行\n制表\t符"),
                                   std::string("\"){x}"), std::string("emoji😀"), std::string("空\0字", 7)}) {
        const std::size_t before = requests().size();
        // An accepted comment closes the input, so from the second text on this types into the
        // same view after it has been taken off the screen.
        send(text);
        const auto posts = calls("comment", before);
        ASSERT_EQ(posts.size(), 1u) << text;
        EXPECT_EQ(posts[0]["content"], text);
        EXPECT_EQ(posts[0]["gameId"], "g3");
    }
    page->refreshData();
    pump();
    // One comment more for each of the six texts.
    EXPECT_EQ(page->comments().size(), seeded + 6);
}

// The topic type picks the path of the link and the topic's id becomes its parameter. For a type
// it does not know, the function returns the id unchanged. It is static, so no page or fixture is
// needed.
TEST(CommentInputLinks, TheRepostLinksBackToTheTopic) {
    EXPECT_EQ(OVEsportGuessCommentView::sourceLinkFor(0, "b1"), "app://com.wq.orvyn/game?id=b1");
    EXPECT_EQ(OVEsportGuessCommentView::sourceLinkFor(1, "g1"), "app://com.wq.orvyn/professionalMatch?id=g1");
    EXPECT_EQ(OVEsportGuessCommentView::sourceLinkFor(2, "am1"), "app://com.wq.orvyn/match?id=am1");
    EXPECT_EQ(OVEsportGuessCommentView::sourceLinkFor(9, "x"), "x");
}

TEST_F(CommentListTest, ALikeButtonTakesAFingersTap) {
    signInApp();
    open(1, "g1");
    // The rows have to be laid out first, or there would be no visible cells to tap.
    page->tableView()->layoutIfNeeded();
    auto cells = page->tableView()->visibleCells();
    ASSERT_FALSE(cells.empty());
    auto row = std::dynamic_pointer_cast<OVEsportGuessCommCell>(cells.front());
    ASSERT_TRUE(row);
    const auto before = row->favorBtn()->titleForState(UIControlStateNormal);
    // The tap goes through the window to whatever lies at that point, so it also shows that the
    // button and not the row receives it. A selected row would open the alert with the comment's
    // actions.
    EXPECT_TRUE(UITestDriver(shown.window).tap(row->favorBtn()));
    pump();
    EXPECT_EQ(calls("addLikes").size(), 1u);
    EXPECT_FALSE(UITestDriver(shown.window).isAlertShown()) << "a like is no row selection";
}

TEST_F(CommentListTest, TheServerRefusesBlankCommentsItself) {
    signInApp();
    for (const std::string blank : {"\u3000", " \t\n", ""}) {
        // The flags start at the opposite of what is expected, so a callback that never runs
        // cannot pass for a refusal.
        bool answered = false, accepted = true;
        std::string message;
        // Goes to the client directly and so leaves out the input's own check for blank text. The
        // refusal then comes through the first callback with the reason, not through the second
        // one, which does nothing here.
        OVMatchApiClient::addCommentWithTopicId(
            "g1", 1, blank, 0, "",
            [&](bool ok, const std::optional<std::string>& why) {
                answered = true;
                accepted = ok;
                message = why.value_or("");
            },
            [] {});
        // The callback writes to locals of this round by reference, so it has to run before the
        // round ends.
        pump();
        EXPECT_TRUE(answered) << blank.size();
        EXPECT_FALSE(accepted) << blank.size();
        EXPECT_EQ(message, "评论内容不能为空");
    }
}

}  // namespace
