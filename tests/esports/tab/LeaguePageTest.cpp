// The league page: its pages by league kind and playoff start on the virtual
// clock, the comment bar fed from the league's comment list, the
// information page's loads (the news load even when the videos fail) and
// rows, and the against-plan page's links.
#include <gtest/gtest.h>

#include <fstream>

#include "EsportsTabTestSupport.h"
#include "core/RunLoop.h"
#include "esports/league/OVAgainstPicVC.h"
#include "esports/league/OVESportMatchContainerVC.h"
#include "esports/league/OVESportMatchNewInfoVC.h"
#include "esports/league/OVESportMatchRankVC.h"
#include "esports/league/OVMoreInfoJumpCell.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/comment/OVEsportBetCommListVC.h"
#include "esports/comment/OVEsportGuessCommentToolbar.h"
#include "esports/guess/OVEsportGuessNewVC.h"
#include "esports/schedule/OVESportMatchScheduNewVC.h"
#include "network/http/NSURLRequest.h"
#include "support/TestEnvironment.h"
#include "support/ViewShots.h"
#include "uikit/InterfaceRotation.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace esportstab {
namespace {

using Page = OVESportMatchContainerVC::Page;

// The fixed values are what later checks look for: g9 as the id handed to the guessing page and
// the comment list, and 7 as the season ranking's game id. An empty playoffStart stands for a
// league without a playoff time.
Ref<OVEsportGameModel> leagueWith(std::int64_t professional, const std::string& playoffStart) {
    auto league = New<OVEsportGameModel>();
    league->game_id = "g9";
    league->name = "测试联赛";
    league->professionalLeague = professional;
    league->playoffsStartTime = playoffStart;
    league->videoChannel = 12;
    league->newsChannel = 11;
    league->rplGameId = 7;
    return league;
}

// Builds a page for each case and checks both the order of its pages and the controller behind
// each one. The playoff start counts as begun from an age of 60 seconds; a start in the future
// counts as not begun, and a missing one as begun.
TEST(LeaguePageComposition, PagesFollowTheLeagueKindAndThePlayoffStart) {
    const double now = RunLoop::main().now();
    // A negative argument gives a time ahead of the clock. The cast drops the fraction, which can
    // only make a start look up to a second older: at 1000.7, at(59) gives 941, an age of 59.7 and
    // still under the limit, while at(60) gives 940, an age of 60.7.
    const auto at = [now](double secondsAgo) { return std::to_string(static_cast<std::int64_t>(now - secondsAgo)); };
    const std::vector<Page> begun{Page::Schedule, Page::Information, Page::Guessing, Page::SeasonRanking,
                                  Page::YearRanking};
    const std::vector<Page> notBegun{Page::SeasonRanking, Page::Guessing, Page::Information, Page::YearRanking};
    struct Case {
        const char* what;
        std::int64_t professional;
        std::string start;
        std::vector<Page> pages;
    };
    // The first case has its playoffs ahead, as the last one does, yet gets a different list: for
    // a professional league the kind decides and no ranking pages appear. The 59 and 60 second
    // cases sit on either side of the limit.
    const std::vector<Case> cases{
        {"professional, playoffs ahead", 1, at(-3600), {Page::Schedule, Page::Information, Page::Guessing}},
        {"playoffs 30 s old", 0, at(30), notBegun},
        {"playoffs 59 s old", 0, at(59), notBegun},
        {"playoffs 60 s old", 0, at(60), begun},
        {"no playoff time", 0, "", begun},
        {"playoffs ahead", 0, at(-600), notBegun},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = New<OVESportMatchContainerVC>(leagueWith(c.professional, c.start));
        // Both sizes are asserted before the loop, so indexing controllers with a position from
        // c.pages stays in range.
        ASSERT_EQ(page->pages(), c.pages);
        ASSERT_EQ(page->controllers().size(), c.pages.size());
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            const auto& controller = page->controllers()[i];
            switch (c.pages[i]) {
                case Page::Schedule: EXPECT_TRUE(as<OVESportMatchScheduNewVC>(controller)); break;
                case Page::Information: EXPECT_TRUE(as<OVESportMatchNewInfoVC>(controller)); break;
                case Page::Guessing: {
                    auto guess = as<OVEsportGuessNewVC>(controller);
                    ASSERT_TRUE(guess);
                    EXPECT_TRUE(guess->isEsportMatchGuess());
                    EXPECT_EQ(guess->gameId(), "g9");
                    break;
                }
                case Page::SeasonRanking:
                case Page::YearRanking: {
                    auto rank = as<OVESportMatchRankVC>(controller);
                    ASSERT_TRUE(rank);
                    // Both rankings use the same controller class, so the flags tell them apart.
                    // Only the season ranking carries the league's game id of 7; the year ranking
                    // leaves it at 0.
                    const bool season = c.pages[i] == Page::SeasonRanking;
                    EXPECT_EQ(rank->isSeasonRank(), season);
                    EXPECT_EQ(rank->isYearRank(), !season);
                    EXPECT_EQ(rank->rplGameId(), season ? 7 : 0);
                    break;
                }
            }
        }
    }
}

// The league object stays the same and only the virtual clock moves. Its start is 30 seconds old
// at first, so the season ranking leads; 30 more seconds bring it to the 60 second limit and the
// schedule leads. A new page is built for each check, since this test covers the choice made for a
// new page.
TEST(LeaguePageComposition, TheSamePlayoffStartChangesPagesAsTheClockMoves) {
    auto league = leagueWith(0, std::to_string(static_cast<std::int64_t>(RunLoop::main().now()) - 30));
    EXPECT_EQ(New<OVESportMatchContainerVC>(league)->pages().front(), Page::SeasonRanking);
    RunLoop::main().advance(30);
    EXPECT_EQ(New<OVESportMatchContainerVC>(league)->pages().front(), Page::Schedule);
}

// Makes rows with distinct ids, c0 onwards. They are returned as NSObject references because that
// is the element type handed to setDataArray below.
std::vector<Ref<NSObject>> commentsFor(int count) {
    std::vector<Ref<NSObject>> rows;
    for (int i = 0; i < count; ++i) {
        auto comment = New<OVEsportGuessCommentModel>();
        comment->id = "c" + std::to_string(i);
        comment->content = "评论" + std::to_string(i);
        rows.push_back(comment);
    }
    return rows;
}

// Calls the list's blocks by hand in place of real loading, sending and deleting, so no server is
// needed. The page must have connected those blocks to its toolbar and model while it was being
// built.
TEST(LeaguePageComments, TheTickerShowsAtMostFiveAndTheCountNeverGoesBelowZero) {
    auto page = New<OVESportMatchContainerVC>(leagueWith(1, ""));
    auto list = page->commentListVc();
    EXPECT_EQ(list->topicType(), 1);
    EXPECT_EQ(list->guessId(), "g9");
    // The order matters: six comments are cut to five, and the last round leaves exactly one
    // message, which the empty-list check below expects to find still there.
    for (const auto& [loaded, shown] : std::vector<std::pair<int, std::size_t>>{{5, 5}, {6, 5}, {1, 1}}) {
        list->setDataArray(commentsFor(loaded));
        list->didLoadCommentBlock();
        EXPECT_EQ(page->commentToolbar()->messageData().size(), shown) << loaded << " loaded";
    }
    list->setDataArray({});
    list->didLoadCommentBlock();
    EXPECT_EQ(page->commentToolbar()->messageData().size(), 1u) << "an empty list leaves the ticker";

    // Deleting at zero keeps the total at 0 and the button blank rather than showing -1. Sending
    // then counts from 0 to 1, which shows that the delete left no hidden debt.
    page->model()->totalComment = 0;
    list->didDeleteCommentBlock();
    EXPECT_EQ(page->model()->totalComment, 0);
    EXPECT_EQ(page->commentToolbar()->numBtn()->text(), "");
    list->didSendCommentBlock();
    EXPECT_EQ(page->model()->totalComment, 1);
    EXPECT_EQ(page->commentToolbar()->numBtn()->text(), "1");
}

// Zero gives no text, and counts below 10000 are printed in full. From there the count is divided
// by 10000 and rounded to one decimal: 25600 is 2.56 and reads 2.6w+.
TEST(LeaguePageComments, CountTexts) {
    EXPECT_EQ(OVEsportGuessCommentToolbar::commentNumText(0), "");
    EXPECT_EQ(OVEsportGuessCommentToolbar::commentNumText(9999), "9999");
    EXPECT_EQ(OVEsportGuessCommentToolbar::commentNumText(10000), "1.0w+");
    EXPECT_EQ(OVEsportGuessCommentToolbar::commentNumText(25600), "2.6w+");
}

// Unlike the suites above, these tests show pages in a window and send requests, so they need the
// fixture's fake servers and clean session.
class LeaguePageScreens : public EsportsTabTest {};

TEST_F(LeaguePageScreens, TheLeaguePageShowsItsSegmentsAndTheLeaguesComments) {
    signInApp();
    auto league = leagueWith(1, "");
    // Replaces the g9 from leagueWith before the page is built, because the page hands this id to
    // its comment list. The ticker check below expects the fake to have comments for g1.
    league->game_id = "g1";
    league->totalComment = 128;
    auto page = New<OVESportMatchContainerVC>(league);
    auto shown = showInNavigation(page);
    // The comments arrive through requests, so the ticker can only be checked after pumping.
    pump();
    EXPECT_EQ(page->title(), "测试联赛");
    EXPECT_EQ(page->segmentHeight(), 75);
    EXPECT_EQ(page->commentToolbar()->numBtn()->text(), "128");
    EXPECT_FALSE(page->commentToolbar()->isEmpty()) << "the fake's league comments fill the ticker";
    UITestDriver driver(shown.window);
    EXPECT_TRUE(driver.findByAccessibilityIdentifier("commentWrite"));
}

TEST_F(LeaguePageScreens, AFailedVideoLoadStillLoadsTheNews) {
    // The channel codes match those given to the controller below: 12 for videos, 11 for news. The
    // video search gets a 500 while the news search gets four items.
    FakeLeagueNewsHost::shared().failChannel("12", 500);
    FakeLeagueNewsHost::shared().setChannel("11", 4);
    auto info = New<OVESportMatchNewInfoVC>();
    info->setVideoInfoCode("12");
    info->setContentInfoCode("11");
    info->setRuleUrl("https://rules.example/r.html");
    auto shown = showInNavigation(info);
    pump();
    // Comparing the whole list shows that the videos are searched first, that the news search
    // follows despite the failure, and that neither is repeated.
    EXPECT_EQ(FakeLeagueNewsHost::shared().searchedChannels(), (std::vector<std::string>{"12", "11"}));
    EXPECT_FALSE(info->isLoadInfo());
    EXPECT_TRUE(info->videosArray().empty());
    ASSERT_EQ(info->dataArray().size(), 4u);
    auto& table = *info->tableView();
    // All four news items are kept in dataArray, but the section shows no more than three below
    // its title. The item left out is why the title carries text in its detail label.
    EXPECT_EQ(info->tableViewNumberOfRowsInSection(table, 2), 4) << "a title row and three news rows";
    auto title = as<OVMoreInfoJumpCell>(info->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 2)));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->detailLabel()->text().empty()) << "four news: more";
    // Section 1 holds the videos. With none loaded, the row below its title is the placeholder and
    // takes the empty-row height.
    EXPECT_EQ(info->tableViewHeightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 1)),
              OVESportMatchNewInfoVC::kEmptyRowHeight);
}

// The rules address is left unset, so row 0 of section 0 has no height. Channel 11 is not
// programmed either, and the host answers it with an empty list, so the news section is checked
// for a successful but empty load.
TEST_F(LeaguePageScreens, NoRulesAddressCollapsesTheRulesRow) {
    FakeLeagueNewsHost::shared().setChannel("12", 2);
    auto info = New<OVESportMatchNewInfoVC>();
    info->setVideoInfoCode("12");
    info->setContentInfoCode("11");
    auto shown = showInNavigation(info);
    pump();
    auto& table = *info->tableView();
    EXPECT_EQ(info->tableViewHeightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 0.0);
    EXPECT_EQ(info->videosArray().size(), 2u);
    EXPECT_EQ(info->tableViewNumberOfRowsInSection(table, 2), 2) << "no news: the title and an empty row";
    auto title = as<OVMoreInfoJumpCell>(info->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(title);
    // Two videos leave nothing out, so the title's detail label stays empty, unlike the four-news
    // case in the test above.
    EXPECT_TRUE(title->detailLabel()->text().empty()) << "two videos: no more";
}

// Calls the web view's delegate method directly and checks its answer: true lets the web view load
// the link, false keeps it from doing so. Nothing has to be fetched.
TEST(AgainstPicLinks, AppLinksOpenOnlyFromThePlanOrTheMakersHosts) {
    auto page = New<OVAgainstPicVC>();
    page->setUrlStr("http://plan.example/plan.html");
    auto& web = *page->mWebView();
    struct Case {
        std::string link;
        bool loads;
    };
    // In the second case the app address is only text inside a query, so the link is still an
    // ordinary page and loads. The last three are real app links and never load in the web view,
    // whether the id is the word null, is empty, or follows a path other than game.
    for (const auto& c : std::vector<Case>{{"http://plan.example/next.html", true},
                                           {"http://other.example/?x=app://com.wq.orvyn/game?id=1", true},
                                           {"app://com.wq.orvyn/game?id=null", false},
                                           {"app://com.wq.orvyn/game?id=", false},
                                           {"app://com.wq.orvyn/other?id=7", false}}) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(page->webViewShouldStartLoadWithRequest(web, NSURLRequest(c.link), UIWebViewNavigationType::Other),
                  c.loads);
    }
    // Parameter names are compared without regard to case and as a whole: ID answers to id, but d
    // does not match the end of id. A name that is absent gives nullopt, which is distinct from an
    // empty value.
    EXPECT_EQ(OVAgainstPicVC::paramValueOfUrl("app://x/game?a=1&id=7&b=2", "id"), "7");
    EXPECT_EQ(OVAgainstPicVC::paramValueOfUrl("app://x/game?ID=7", "id"), "7");
    EXPECT_EQ(OVAgainstPicVC::paramValueOfUrl("app://x/game?id=7", "d"), std::nullopt);
    EXPECT_EQ(page->supportedInterfaceOrientations(), UIInterfaceOrientationMaskLandscapeRight);
    EXPECT_FALSE(page->shouldAutorotate());
}

class AgainstPicScreens : public EsportsTabTest {
protected:
    // A failed check must not leave the next test in landscape.
    void TearDown() override {
        InterfaceRotation::turnTo(UIInterfaceOrientation::Portrait);
        EsportsTabTest::TearDown();
    }
};

// Width and height of a PNG file, from its header.
CGSize pngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Starts as zeros, so a file that is missing or too short gives zero for what could not be
    // read and fails the size check instead of comparing leftover memory.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores numbers with the high byte first. After the 8-byte signature and the 8 bytes of
    // the first chunk's length and type, width begins at 16 and height at 20. For a width of 1334
    // the bytes are 0, 0, 5, 54, and 5 * 256 + 54 = 1334.
    const auto at = [&](int i) {
        return static_cast<CGFloat>((header[i] << 24) | (header[i + 1] << 16) | (header[i + 2] << 8) | header[i + 3]);
    };
    return {at(16), at(20)};
}

TEST_F(AgainstPicScreens, TheLeaguePresentsThePlanInLandscapeAndTurnsBackOnBack) {
    auto league = leagueWith(1, "");
    // The checks look at orientation, frames and the back button, not at the plan's content, so
    // this address does not need to answer.
    league->againstPlanUrl = "http://127.0.0.1:1/plan.html";
    auto container = New<OVESportMatchContainerVC>(league);
    auto shown = showInNavigation(container);
    pump();
    container->againstPic();
    pump();
    auto plan = as<OVAgainstPicVC>(shown.navigation->presentedViewController());
    // The plan must be the controller presented by the navigation controller; everything below
    // reads its views.
    ASSERT_TRUE(plan);
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarOrientation(), UIInterfaceOrientation::LandscapeRight);
    // The 375 by 667 portrait screen swaps its sides. Screen, window, page and web view are
    // checked one by one, because each could keep its old size while the others turn.
    EXPECT_EQ(UIScreen::mainScreen()->bounds().size, (CGSize{667, 375}));
    EXPECT_EQ(shown.window->bounds().size, (CGSize{667, 375}));
    EXPECT_EQ(plan->view()->frame().size, (CGSize{667, 375}));
    EXPECT_EQ(plan->mWebView()->frame().size, (CGSize{667, 375})) << "the web view fills the turned page";
    EXPECT_EQ(plan->backBtn()->frame(), (CGRect{10, 15, 30, 30}));

    const auto path = writeViewShot(shown.window, "against_plan_landscape");
    ASSERT_FALSE(path.empty());
    // The shot has two pixels per point, so 667 by 375 points become 1334 by 750 pixels.
    EXPECT_EQ(pngSize(path), (CGSize{1334, 750})) << "shot in landscape at scale 2";

    // Switched on by the test itself, so finding it off after the tap shows that leaving the plan
    // clears it, even when a load has not ended.
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(true);
    UITestDriver(shown.window).tap(plan->backBtn());
    pump();
    EXPECT_FALSE(shown.navigation->presentedViewController());
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarOrientation(), UIInterfaceOrientation::Portrait);
    EXPECT_EQ(shown.window->bounds().size, (CGSize{375, 667}));
    EXPECT_EQ(container->view()->frame().size.width, 375) << "the league page is portrait again";
}

}  // namespace
}  // namespace esportstab
