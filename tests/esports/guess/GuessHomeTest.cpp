// The guess home against the esports fake, and against a loopback server
// whose replies the test holds where the order of replies matters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../tab/EsportsTabTestSupport.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "esports/guess/OVEsportActivityUtil.h"
#include "esports/guess/OVEsportGuessFuncBaseView.h"
#include "esports/guess/OVEsportGuessFuncView.h"
#include "esports/guess/OVEsportGuessInfoCell.h"
#include "esports/guess/OVEsportGuessNewVC.h"
#include "esports/guess/OVEsportGuessOptionCell.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPersonalNoLoginView.h"

namespace {

using esportstab::showInNavigation;

// Opens a guess home in a navigation controller and reads its table through the data source
// methods. The matches come from the esports fake that the base fixture provides. Section 0
// belongs to the account, and match i of dataArray() sits in section i + 1, so the section numbers
// in the cases below are one ahead of the array index.
class GuessHomeTest : public esportstab::EsportsTabTest {
protected:
    // The embedded flag and the game id are set before the controller is shown, because showing it
    // starts the first load and that load depends on both. The pump then lets the replies arrive,
    // so callers can read dataArray() and the views straight away.
    Ref<OVEsportGuessNewVC> openHome(bool embedded = false, const std::string& game = "") {
        auto home = New<OVEsportGuessNewVC>();
        home->setIsEsportMatchGuess(embedded);
        home->setGameId(game);
        shown_ = showInNavigation(home);
        pump();
        return home;
    }
    // Asks the controller rather than the table view, so the count follows the present state of
    // the model even when the table has not been reloaded.
    static NSInteger sections(const Ref<OVEsportGuessNewVC>& home) {
        return home->numberOfSectionsInTableView(*home->tableView());
    }
    static NSInteger rows(const Ref<OVEsportGuessNewVC>& home, NSInteger section) {
        return home->tableViewNumberOfRowsInSection(*home->tableView(), section);
    }
    // Kept in the fixture so that the navigation stack outlives openHome(); several cases look at
    // its top controller or its depth afterwards.
    esportstab::Shown shown_;
};

TEST_F(GuessHomeTest, FullPageListsMatchesWithTheFirstExpandedAndTheAccount) {
    signInApp();
    auto home = openHome();
    ASSERT_FALSE(home->dataArray().empty());
    EXPECT_EQ(sections(home), static_cast<NSInteger>(home->dataArray().size()) + 1);
    EXPECT_EQ(rows(home, 0), 1);
    auto first = as<OVEsportMatchModel>(home->dataArray()[0]);
    // isHide reads the other way round: true means the match is expanded and its bets are listed.
    // A match with three bets then has 1 + 3 = 4 rows, and with false only the match row is left.
    EXPECT_TRUE(first->isHide);
    EXPECT_EQ(rows(home, 1), 1 + static_cast<NSInteger>(first->bet.size()));
    EXPECT_FALSE(home->hotBets().empty());
    ASSERT_NE(home->userInfo(), nullptr);
    // Both labels are compared with the user object the page itself holds, so the case does not
    // depend on the amounts the fake hands out.
    EXPECT_EQ(home->infoCell()->countLabel()->text(), std::to_string(home->userInfo()->soulGold));
    EXPECT_EQ(home->infoCell()->supportInfo()->text(), std::to_string(home->userInfo()->account));
    EXPECT_EQ(home->tableView()->tableHeaderView(), home->funcHeaderView());
    const double width = UIScreen::mainScreen()->bounds().size.width;
    // The account row grows with the screen: a fixed 58 points plus an area in the ratio 16:9. A
    // screen 320 points wide gives 58 + 180 = 238.
    EXPECT_DOUBLE_EQ(*home->tableViewHeightForRowAtIndexPath(*home->tableView(), NSIndexPath::indexPathForRow(0, 0)),
                     58 + width * 9 / 16);

    // Collapsing and expanding a match.
    home->tableViewDidSelectRowAtIndexPath(*home->tableView(), NSIndexPath::indexPathForRow(0, 1));
    EXPECT_FALSE(first->isHide);
    EXPECT_EQ(rows(home, 1), 1);
    home->tableViewDidSelectRowAtIndexPath(*home->tableView(), NSIndexPath::indexPathForRow(0, 1));
    EXPECT_TRUE(first->isHide);
    // Expanding by a tap also marks each bet of the match as animational, so the flag is checked
    // after the second tap.
    for (const auto& bet : first->bet) EXPECT_TRUE(bet->animational);
}

TEST_F(GuessHomeTest, TheFunctionBarOpensTheRankingsAndTheGuessRecord) {
    signInApp();
    auto home = openHome();
    struct Case {
        // A pointer to member lets both buttons run through the same steps; the class name of the
        // pushed controller tells them apart.
        void (OVEsportGuessFuncView::*tap)();
        const char* screen;
    };
    for (const Case& c : {Case{&OVEsportGuessFuncView::tapGuessOrder, "OVEsportGuessRankMainNewVC"},
                          Case{&OVEsportGuessFuncView::tapGuessRecord, "OVEsportMyGuessVC"}}) {
        ((*home->funcHeaderView()).*c.tap)();
        // The push is only looked at after the run loop has turned, and the same holds for the pop
        // below.
        pump();
        const auto top = shown_.navigation->topViewController();
        ASSERT_TRUE(top);
        EXPECT_EQ(top->className(), c.screen);
        EXPECT_TRUE(top->hidesBottomBarWhenPushed());
        // Back to the home before the next button, so that the second screen is pushed from the
        // same stack as the first.
        shown_.navigation->popToRootViewControllerAnimated(false);
        pump();
    }
}

TEST_F(GuessHomeTest, CellsOfTheGuessPageByMatchAndBetState) {
    struct Case {
        // Doubles as the trace text, the match id and part of the bet id, so a failing row can be
        // recognised.
        const char* what;
        std::int64_t matchState;
        double startIn;
        std::int64_t betStatus;
        int correctSide;  // -1: no option marked correct
        const char* time;
        const char* pillBackground;  // empty: clear
        const char* pillText;
        // 0 is the left option, 1 the right one and -1 means that neither is shown as the winner.
        int victorySide;
    };
    // The start in three days has a minute to spare, so three whole days are still left when the
    // cell is built. The cancelled row marks option 0 as correct on purpose: with bet status 4 the
    // cell still shows no winner, while status 3 takes the winner from the marked option.
    const Case cases[] = {
        {"open, starts in two hours", 0, 2 * 3600, -1, -1, "02 : 00 : 00", "2c7413", "ffffff", -1},
        {"open, starts in three days", 0, 3 * 86400 + 60, -1, -1, "3天后", "2c7413", "ffffff", -1},
        {"open, starts in nine days", 0, 9 * 86400, -1, -1, "一周后", "2c7413", "ffffff", -1},
        {"running, settling", 1, -600, 2, -1, "已结束", "1f3249", "ffffff", -1},
        {"ended, settled on the right", 2, -86400, 3, 1, "已结束", "", "000000", 1},
        {"ended, settled without a correct option", 2, -86400, 3, -1, "已结束", "", "000000", -1},
        {"ended, cancelled", 2, -86400, 4, 0, "已结束", "", "000000", -1},
    };
    signInApp();
    auto home = openHome();
    // startTime is written in whole seconds, so the clock is first moved up to a whole second.
    // From 1000.4, a start two hours later would be cut to 8200 and leave 7199.6 seconds, which is
    // no longer a full 02 : 00 : 00.
    const double at = std::ceil(RunLoop::main().now());
    RunLoop::main().advance(at - RunLoop::main().now());
    std::vector<Ref<NSObject>> matches;
    for (const auto& c : cases) {
        auto match = New<OVEsportMatchModel>();
        match->matchId = c.what;
        match->state = c.matchState;
        match->startTime = std::to_string(static_cast<std::int64_t>(at + c.startIn));
        // Expanded, or the bet row examined below would not exist.
        match->isHide = true;
        auto bet = New<OVEsportBetModel>();
        bet->betId = std::string("bet ") + c.what;
        bet->shortName = "全场胜者";
        bet->status = c.betStatus;
        for (int side = 0; side < 2; ++side) {
            auto option = New<OVEsportBetOptionModel>();
            option->odds = side == 0 ? 1.5f : 2.5f;
            // With correctSide -1 the comparison holds for neither side, so both options stay
            // unmarked.
            option->isCorrect = side == c.correctSide;
            bet->betOptions.push_back(option);
        }
        match->bet.push_back(bet);
        matches.push_back(match);
    }
    // Replaces the matches that openHome() loaded. The run loop is not pumped after this, so no
    // later reply can put other matches in their place.
    home->setDataArray(matches);
    home->tableView()->reloadData();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        // Skips the account section.
        const auto section = static_cast<NSInteger>(i) + 1;
        ASSERT_EQ(rows(home, section), 2) << "the match row and its one bet";
        EXPECT_EQ(*home->tableViewHeightForRowAtIndexPath(*home->tableView(), NSIndexPath(section, 0)), 90);
        EXPECT_EQ(*home->tableViewHeightForRowAtIndexPath(*home->tableView(), NSIndexPath(section, 1)),
                  OVEsportGuessOptionCell::kHeight);
        auto row = as<OVEsportGuessOptionCell>(
            home->tableViewCellForRowAtIndexPath(*home->tableView(), NSIndexPath(section, 1)));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->timeLabel()->text(), c.time);
        EXPECT_EQ(row->betName()->text(), "全场胜者");
        EXPECT_EQ(row->leftOdd()->text(), "1.50");
        EXPECT_EQ(row->rightOdd()->text(), "2.50");
        const auto background = row->betName()->backgroundColor();
        // A missing background and one without a hex value both end up as an empty string, so
        // comparing the text alone could not prove that the pill is clear; the empty case
        // therefore looks at the colour itself.
        const auto hex = background ? UIColor_HexString::hexValuesFromUIColor(background).value_or("") : "";
        if (*c.pillBackground) {
            EXPECT_EQ(hex, c.pillBackground);
        } else {
            EXPECT_TRUE(!background || background->alpha() == 0) << hex;
        }
        EXPECT_EQ(UIColor_HexString::hexValuesFromUIColor(row->betName()->textColor()).value_or(""), c.pillText);
        EXPECT_EQ(row->victorySide(), c.victorySide);
        // Only a match that has not begun and starts within eight days keeps a timer. That covers
        // the rows at two hours and at three days, although the latter shows days and not a clock;
        // the row at nine days and the started matches have none.
        EXPECT_EQ(static_cast<bool>(row->runningTimer()), c.matchState == 0 && c.startIn < 8 * 86400);
    }
}

TEST_F(GuessHomeTest, EmbeddedListOfALeagueWithoutMatchesShowsTheEmptyRow) {
    signInApp();
    auto home = openHome(true, "no-such-league");
    EXPECT_EQ(sections(home), 2);
    // The account section stays in the table but has no rows when embedded, so section numbers
    // mean the same in both forms. The one row in section 1 stands for the empty list.
    EXPECT_EQ(rows(home, 0), 0);
    EXPECT_EQ(rows(home, 1), 1);
    EXPECT_DOUBLE_EQ(*home->tableViewHeightForRowAtIndexPath(*home->tableView(), NSIndexPath::indexPathForRow(0, 1)), 200);
    EXPECT_EQ(home->tableView()->tableHeaderView(), nullptr);
    // The empty row has no match behind it, so a tap must neither reach into the empty dataArray()
    // nor push a screen; the stack still holds just the home.
    home->tableViewDidSelectRowAtIndexPath(*home->tableView(), NSIndexPath::indexPathForRow(0, 1));
    EXPECT_EQ(shown_.navigation->viewControllers().size(), 1u);
}

TEST_F(GuessHomeTest, APageLoadedBeforeTheEsportsSignInBuildsItsListAfterIt) {
    signInCommunityOnly(42);
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "open-42"}, {"nickname", "青锋"}, {"url", ""}});
    // The player is known to the community but not yet to esports. This must be in place before
    // openHome(), since the page decides while loading whether to show its list.
    OVPostApiData::sharedInstance()->setIsEsportPossLogin(false);
    auto home = openHome();
    EXPECT_TRUE(home->tableView()->isHidden());
    ASSERT_NE(home->noLoginView(), nullptr);
    // The button that starts the sign-in is only on screen after the page appears, hence the call
    // by hand before noDataView() is used.
    home->viewWillAppear(false);
    ASSERT_TRUE(home->noDataView()->superview());
    home->noDataView()->tapLoadPostMain();
    pump();
    EXPECT_FALSE(home->tableView()->isHidden());
    EXPECT_FALSE(home->dataArray().empty());
    // The header has to be set on this path too, not just when the page loads already signed in.
    EXPECT_EQ(home->tableView()->tableHeaderView(), home->funcHeaderView());
}

TEST_F(GuessHomeTest, FirstVisitActivityIsAskedUntilSettledPerPlayer) {
    signInApp();
    EXPECT_FALSE(OVEsportActivityUtil::isActivityForType(1));
    auto home = openHome();
    home->viewWillAppear(false);
    pump();
    // The flag is stored under a key that begins with the player's id. Once player 43 signs in,
    // the lookup uses another key and finds nothing settled, although player 42 is done.
    EXPECT_TRUE(OVEsportActivityUtil::isActivityForType(1));
    EXPECT_EQ(OVEsportActivityUtil::typeKey(1), "42_guessactivity_1");
    signInCommunityOnly(43);
    EXPECT_FALSE(OVEsportActivityUtil::isActivityForType(1));
}

TEST(GuessHomeActivity, ReplyStatuses) {
    struct Case {
        const char* reply;
        // nullopt means that the reply held no readable status, which differs from status 0. A
        // status sent as the text "0" counts as unreadable too.
        std::optional<std::int64_t> status;
        const char* message;
    };
    const Case cases[] = {
        {R"({"data":{"attendActivity":{"status":0,"msg":"送你100魂币"}}})", 0, "送你100魂币"},
        {R"({"data":{"attendActivity":{"status":-8004}}})", -8004, ""},
        {R"({"data":{"attendActivity":{"status":-8005,"msg":null}}})", -8005, ""},
        {R"({"data":{"attendActivity":{"status":"0"}}})", std::nullopt, ""},
        {R"({"data":{"attendActivity":null}})", std::nullopt, ""},
        {R"({"data":[]})", std::nullopt, ""},
        {R"([1,2])", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // New for each reply, so a message from the row before cannot hide that this one left it
        // empty. A missing msg and a null msg both give an empty text.
        std::string message;
        EXPECT_EQ(OVEsportGuessNewVC::activityStatus(Value::parse(c.reply), &message), c.status) << c.reply;
        EXPECT_EQ(message, c.message) << c.reply;
    }
}

TEST(GuessHomeFunctionBar, ThirdsWithTheStoreClosedQuartersWithItOpen) {
    auto bar = New<OVEsportGuessFuncView>(CGRect{0, 0, 320, 95});
    // The expected widths come from the screen and not from the 320 points given to the bar. At a
    // screen width of 320, a third is about 106.67 and a quarter is 80.
    const double width = UIScreen::mainScreen()->bounds().size.width;
    // The frames are only worked out during layout, so each change of the store flag needs this
    // call before a width is read.
    bar->layoutIfNeeded();
    EXPECT_TRUE(bar->guessStore()->isHidden());
    EXPECT_NEAR(bar->guessRule()->frame().size.width, width / 3, 0.01);
    bar->setIsStoreOpen(true);
    bar->layoutIfNeeded();
    EXPECT_FALSE(bar->guessStore()->isHidden());
    EXPECT_NEAR(bar->guessStore()->frame().size.width, width / 4, 0.01);
    bar->setIsStoreOpen(false);
    bar->layoutIfNeeded();
    EXPECT_TRUE(bar->guessStore()->isHidden());
    EXPECT_NEAR(bar->guessOrder()->frame().size.width, width / 3, 0.01);
    bar->tapGuessOrder();  // no delegate: ignored
}

// Paging on a loopback server that holds its replies.
class GuessHomePagingTest : public esportstab::EsportsTabTest {
protected:
    // The ids carry their position, so the list shows which reply it came from: matchesReply(10,
    // 10) holds m-10 to m-19, and matchesReply(100, 3) starts at m-100.
    static std::string matchesReply(int from, int count) {
        Value matches = Value::array();
        for (int i = from; i < from + count; ++i) {
            matches.push_back(Value{{"id", "m-" + std::to_string(i)}, {"state", 0}, {"startTime", "0"}, {"bet", Value::array()}});
        }
        return Value{{"data", {{"matches", matches}}}}.dump();
    }
    void answerWith(std::function<testsupport::CannedReply(const testsupport::RecordedRequest&)> handler) {
        server_.handle("POST", "/api/graphql", std::move(handler));
        auto& settings = DeploymentSettings::shared();
        // The address is set for each environment from -1 to 3, so it does not matter which one is
        // selected.
        for (int env = -1; env <= 3; ++env) settings.setString(env, "kEsportApiUrl", server_.url("/api/graphql"));
        // Dropped after the settings have changed, so that the next user gets an instance that
        // sees the new address. For the same reason answerWith() has to run before the page is
        // created.
        OVAppConstant::sharedInstance().reset();
    }
    testsupport::HttpTestServer server_;
};

TEST_F(GuessHomePagingTest, FullPagesAddTheFooterAndARefreshSupersedesAPendingLoadMore) {
    signInApp();
    std::atomic<int> matchRequests{0};
    answerWith([&](const testsupport::RecordedRequest& request) {
        // Other queries, such as the one for the account, get empty data and are not counted.
        // Without this line they would shift the numbering that picks the replies below.
        if (request.body.find("matches") == std::string::npos) return testsupport::CannedReply{200, "application/json", "{\"data\":{}}", false, {}};
        const int n = matchRequests++;
        // 1st: the first page (10); 2nd: a load-more, held; 3rd: a refresh (3).
        if (n == 0) return testsupport::CannedReply{200, "application/json", matchesReply(0, 10), false, {}};
        // The true holds the reply back until server_.release().
        if (n == 1) return testsupport::CannedReply{200, "application/json", matchesReply(10, 10), true, {}};
        return testsupport::CannedReply{200, "application/json", matchesReply(100, 3), false, {}};
    });
    auto home = New<OVEsportGuessNewVC>();
    auto shown = showInNavigation(home);
    pump();
    ASSERT_EQ(home->dataArray().size(), 10u);
    EXPECT_NE(home->moreFooter(), nullptr);
    home->loadBetList(false);
    // The refresh may only start once the load-more has reached the server. Otherwise the two
    // could change places, and the refresh would receive the held reply.
    ASSERT_TRUE(testenv::waitFor([&] { return server_.heldCount() == 1; }));
    // The account query goes along; the page asked is the one after the ten held.
    std::string loadMore;
    // Runs to the end and keeps the last match query, which is the load-more, as the refresh has
    // not been sent yet.
    for (const auto& request : server_.requests()) {
        if (request.body.find("matches") != std::string::npos) loadMore = request.body;
    }
    EXPECT_NE(loadMore.find("offset:10"), std::string::npos) << loadMore;
    home->loadBetList(true);
    pump();
    ASSERT_EQ(home->dataArray().size(), 3u);
    // Three matches do not fill a page of ten, so the footer goes away again.
    EXPECT_EQ(home->moreFooter(), nullptr);
    server_.release();
    pump();
    // The late page of the old list is dropped.
    ASSERT_EQ(home->dataArray().size(), 3u);
    // Three entries alone would not tell the lists apart; the id shows that they are those of the
    // refresh.
    EXPECT_EQ(as<OVEsportMatchModel>(home->dataArray()[0])->matchId, "m-100");
}

}  // namespace
