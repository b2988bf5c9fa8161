// The esports tab driven as a person would, against the esports fake and a
// loopback news host: the tab and its city prompt, the professional league
// list (rows, taps, the empty state of a failed load and its retry), the
// router's "/games" and "/professionalMatch", and the news area's league
// list with its rows that open the esports league of their id.
#include <gtest/gtest.h>

#include "EsportsTabTestSupport.h"
#include "container/OVScrollContainerViewController.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "esports/league/OVESportMatchContainerVC.h"
#include "esports/league/OVMatchListViewController.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "foundation/ValueAccess.h"
#include "social/city/OVCitySelectedVC.h"
#include "esports/tab/OVESportContainerVC.h"
#include "esports/tab/OVESportMatchMainCell.h"
#include "esports/tab/OVESportMatchVC.h"
#include "esports/tab/OVProfessionMatchContainerVC.h"
#include "forum/OVPostMainNoDataView.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "web/OVHostHtmlVC.h"
#include "widgets/OVPersonalNoLoginView.h"

namespace esportstab {
namespace {
// The esports fake's leagues: the winter league, the autumn cup, the college
// league not begun and the year-round open.
constexpr std::size_t kTabScreensSeededLeagues = 4;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class EsportsTabScreens : public EsportsTabTest {};

// Without a sign-in the tab shows the prompt in place of its content, so neither the container nor
// the city button may exist.
TEST_F(EsportsTabScreens, AVisitorSeesTheEsportsSignInPromptAndNoMenu) {
    auto tab = New<OVESportContainerVC>();
    auto shown = showInNavigation(tab);
    pump();
    EXPECT_EQ(tab->navigationItem()->title(), "电竞赛事");
    ASSERT_TRUE(tab->noLoginView());
    EXPECT_EQ(tab->noLoginView()->type(), OVPersonalNoLoginView::kEsports);
    EXPECT_FALSE(tab->container());
    EXPECT_FALSE(tab->cityButton());
    EXPECT_EQ(shown.navigation->topViewController(), tab) << "no city prompt for a visitor";
}

TEST_F(EsportsTabScreens, TheCityPromptComesOnceAndAPickRenamesTheButton) {
    // The sign-in comes before the tab is made, because a visitor gets neither the city button nor
    // the picker.
    signInApp();
    auto tab = New<OVESportContainerVC>();
    auto shown = showInNavigation(tab);
    pump();
    ASSERT_TRUE(tab->cityButton());
    // The button text begins with a space, both for the placeholder and for a city name, so
    // comparisons must include it.
    EXPECT_EQ(tab->cityButton()->titleForState(UIControlStateNormal), " 未知");
    auto picker = as<OVCitySelectedVC>(shown.navigation->topViewController());
    ASSERT_TRUE(picker) << "the first appearance with no city pushes the picker";
    EXPECT_TRUE(picker->hidesBottomBarWhenPushed());
    ASSERT_FALSE(picker->data().empty()) << "the bundle's cities";
    // The cities come as a list of groups, so the first front is a group and the second is a city
    // in it. The name is read from the data so that the test does not depend on a particular city.
    const std::string cityName = stringForKey(picker->data().front().front(), "name");
    UITestDriver driver(shown.window);
    ASSERT_TRUE(driver.tapText(cityName));
    pump();
    EXPECT_EQ(shown.navigation->topViewController(), tab) << "a pick pops the picker";
    EXPECT_EQ(tab->cityButton()->titleForState(UIControlStateNormal), " " + cityName);

    // A second tab in the same launch does not prompt again, and shows the stored city.
    NSUserDefaults::standardUserDefaults()->removeObject(OVCitySelectedVC::kSelectedCityKey);
    // The stored city has just been removed, so a saved pick cannot be what keeps the picker away:
    // it has to be the once-per-launch rule.
    auto again = New<OVESportContainerVC>();
    auto second = showInNavigation(again);
    pump();
    EXPECT_EQ(second.navigation->topViewController(), again);
}

TEST_F(EsportsTabScreens, TheTabOpensALeagueFromTheMatchesMenu) {
    signInApp();
    // Stored before the tab is created, in the shape the tab reads back: the button takes its text
    // from the name.
    Value stored = Value::object();
    stored["_id"] = "city02";
    stored["name"] = "云梦";
    NSUserDefaults::standardUserDefaults()->setObject(OVCitySelectedVC::kSelectedCityKey, stored);
    auto tab = New<OVESportContainerVC>();
    auto shown = showInNavigation(tab);
    pump();
    EXPECT_EQ(shown.navigation->topViewController(), tab) << "a stored city: no prompt";
    EXPECT_EQ(tab->cityButton()->titleForState(UIControlStateNormal), " 云梦");
    ASSERT_TRUE(tab->container());
    EXPECT_EQ(tab->container()->childControllers().size(), 4u);
    UITestDriver driver(shown.window);
    // The row is found by its visible text, so this also proves that the menu's first content has
    // loaded and is on screen.
    ASSERT_TRUE(driver.tapText("星穹职业联赛·冬季赛"));
    pump();
    auto league = as<OVESportMatchContainerVC>(shown.navigation->topViewController());
    ASSERT_TRUE(league);
    EXPECT_EQ(league->title(), "星穹职业联赛·冬季赛");
    EXPECT_EQ(league->pages().size(), 3u) << "a professional league";
}

TEST_F(EsportsTabScreens, LeagueRowsOpenTheLeaguePageOrTheRules) {
    signInApp();
    auto list = New<OVESportMatchVC>();
    auto shown = showInNavigation(list);
    pump();
    ASSERT_EQ(list->dataArray().size(), kTabScreensSeededLeagues);
    // The first two leagues open their own page. The third is neither professional nor started, so
    // its row leads to the rules instead.
    struct Case {
        const char* name;
        bool opensLeague;
    };
    for (const Case& c : {Case{"星穹职业联赛·冬季赛", true}, Case{"王座杯·秋季邀请赛", true}, Case{"云栖高校联赛", false}}) {
        SCOPED_TRACE(c.name);
        UITestDriver driver(shown.window);
        ASSERT_TRUE(driver.tapText(c.name));
        pump();
        auto top = shown.navigation->topViewController();
        if (c.opensLeague) {
            EXPECT_TRUE(as<OVESportMatchContainerVC>(top));
        } else {
            ASSERT_TRUE(as<OVHostHtmlVC>(top));
            EXPECT_EQ(top->title(), "赛事规则");
        }
        // Both kinds of screen must hide the tab bar when pushed.
        EXPECT_TRUE(top->hidesBottomBarWhenPushed());
        // Going back to the list puts its rows on top again; without this the next name would be
        // looked for on the pushed screen.
        shown.navigation->popToRootViewControllerAnimated(false);
        pump();
    }
}

// A league neither professional nor started opens its rules only when the
// server's address is a web page, as the league page's rules row does.
TEST_F(EsportsTabScreens, ALeaguesRulesOpenOnlyAsAWebPage) {
    // An address opens when it is http or https and has a host. The other cases cover different
    // schemes, an https address whose host is empty, and no address at all.
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case& c : {Case{"https://rules.example/r/1", true}, Case{"http://rules.example/r", true},
                          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                          Case{"app://com.wq.orvyn/personal?uid=1", false}, Case{"https:///nohost", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.address);
        // The league keeps its default state and kind, which leads to the rules path, so the
        // address alone decides the result.
        auto league = New<OVEsportGameModel>();
        league->ruleURL = c.address;
        auto screen = OVESportMatchVC::screenForLeague(league);
        EXPECT_EQ(static_cast<bool>(as<OVHostHtmlVC>(screen)), c.opens);
        // Together with the check above this says that a refused address gives no screen whatever,
        // not some other kind of screen.
        EXPECT_EQ(static_cast<bool>(screen), c.opens);
    }
}

// A reply that carries an error beside partial data shows nothing of it.
TEST_F(EsportsTabScreens, ALeagueListWithAnErrorBesideItsDataIsNotShown) {
    signInApp();
    breakEsportsEndpoint();
    // The reply has status 200 and a complete league, so the error member is the one thing that
    // can make the load count as failed.
    deadEsports_.reply("POST", "/api/graphql",
                       {200, "application/json",
                        R"({"error": 3, "data": {"games": [{"id": "g9", "name": "半个联赛", "banner": "", "state": 1,
                            "professionalLeague": 1, "ruleURL": ""}]}})"});
    auto list = New<OVESportMatchVC>();
    auto shown = showInNavigation(list);
    pump();
    EXPECT_TRUE(list->dataArray().empty());
    // The empty state is the table's background view, so comparing the two tells whether it is
    // showing.
    EXPECT_EQ(list->tableView()->backgroundView(), list->emptyView());
}

TEST_F(EsportsTabScreens, AFailedFirstLoadShowsAnEmptyStateWhoseTapLoadsAgain) {
    signInApp();
    // The endpoint is broken before the list exists, so it is the very first load that fails.
    breakEsportsEndpoint();
    auto list = New<OVESportMatchVC>();
    auto shown = showInNavigation(list);
    pump();
    EXPECT_TRUE(list->dataArray().empty());
    ASSERT_EQ(list->tableView()->backgroundView(), list->emptyView());
    UITestDriver driver(shown.window);
    ASSERT_TRUE(driver.findByText(OVESportMatchVC::kEmptyTip));
    // The server has to be back before the tap, since the tap starts the new load at once.
    restoreEsportsEndpoint();
    ASSERT_TRUE(driver.tapText(OVESportMatchVC::kEmptyTip));
    pump();
    EXPECT_EQ(list->dataArray().size(), kTabScreensSeededLeagues);
    EXPECT_FALSE(list->tableView()->backgroundView());

    // A later failure keeps the rows and shows no empty state.
    breakEsportsEndpoint();
    // This refresh fails while rows are present. The four rows must stay, and the background stays
    // empty because the empty state is meant for a list with nothing in it.
    list->beginingRefresh();
    pump();
    EXPECT_EQ(list->dataArray().size(), kTabScreensSeededLeagues);
    EXPECT_FALSE(list->tableView()->backgroundView());
}

TEST_F(EsportsTabScreens, WithoutTheEsportsSignInATapSignsInAndLoads) {
    // Signed in to the community but not to esports: the list must wait for a tap instead of
    // loading.
    signInCommunityOnly(42);
    // These login details are put in the session before the tap, so that the one tap can finish
    // the esports sign-in and load the list.
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "open-42"}, {"nickname", "青锋"}, {"url", ""}});
    auto list = New<OVESportMatchVC>();
    auto shown = showInNavigation(list);
    pump();
    EXPECT_TRUE(list->dataArray().empty()) << "nothing loads by itself";
    UITestDriver driver(shown.window);
    ASSERT_TRUE(driver.tapText("点击获取赛事竞猜~"));
    pump();
    // The prompt must leave the view hierarchy after the sign-in, or it would cover the rows that
    // have just loaded.
    EXPECT_FALSE(list->noDataView()->superview());
    EXPECT_EQ(list->dataArray().size(), kTabScreensSeededLeagues);
}

TEST_F(EsportsTabScreens, BannerRowsAreSixteenByNinePlusTheGap) {
    // A width of 320 gives a banner of 320 * 9 / 16 = 180, and 375 gives 210.9375. The gap adds
    // 4.375 to each, making 184.375 and 215.3125.
    EXPECT_FLOAT_EQ(OVESportMatchMainCell::cellHeightForWidth(320), 184.375);
    EXPECT_FLOAT_EQ(OVESportMatchMainCell::cellHeightForWidth(375), 215.3125);
    EXPECT_EQ(OVESportMatchMainCell::badgeImageNameForState(0), "match_will_start.png");
    EXPECT_EQ(OVESportMatchMainCell::badgeImageNameForState(1), "match_starting.png");
    EXPECT_EQ(OVESportMatchMainCell::badgeImageNameForState(2), "match_end.png");
    // A state outside 0 to 2 has no badge, which is told by an empty image name.
    EXPECT_EQ(OVESportMatchMainCell::badgeImageNameForState(3), "");
}

TEST_F(EsportsTabScreens, TheRouterOpensTheLeagueListAndALeagueById) {
    signInApp();
    auto root = New<UIViewController>();
    auto shown = showInNavigation(root);
    // The result says that the router accepted the address. The screen is looked up after pumping,
    // once pending work has run.
    ASSERT_TRUE(OVAppInnerJumpHelper::jumpUrlString("app://com.wq.orvyn/games", shown.navigation));
    pump();
    auto games = as<OVESportMatchVC>(shown.navigation->topViewController());
    ASSERT_TRUE(games);
    EXPECT_EQ(games->title(), "职业赛事");
    EXPECT_TRUE(games->hidesBottomBarWhenPushed());
    // Back to the plain root, so the next jump is judged by what it pushes itself.
    shown.navigation->popToRootViewControllerAnimated(false);

    ASSERT_TRUE(OVAppInnerJumpHelper::jumpUrlString("app://com.wq.orvyn/professionalMatch?id=g2", shown.navigation));
    pump();
    auto league = as<OVESportMatchContainerVC>(shown.navigation->topViewController());
    ASSERT_TRUE(league);
    // The id in the address picks the league, and the title comes from the league that was found
    // for it.
    EXPECT_EQ(league->model()->game_id, "g2");
    EXPECT_EQ(league->title(), "王座杯·秋季邀请赛");
    shown.navigation->popToRootViewControllerAnimated(false);

    // A quote in the id stays inside its literal: the server reads it back
    // as typed, finds no league, and nothing opens.
    ASSERT_TRUE(OVAppInnerJumpHelper::jumpUrlString("app://com.wq.orvyn/professionalMatch?id=g1%22)%7Bx", shown.navigation));
    pump();
    // The jump was accepted, yet no league has this id, so the root must still be on top.
    EXPECT_EQ(shown.navigation->topViewController(), root);
    const std::string records = fake().records().dump();
    // The escapes %22 and %7B decode to a quote and a brace, so the id is g1"){x. In the dumped
    // record the quote appears with a backslash, and the closing quote after x shows that the
    // whole text arrived as one argument.
    EXPECT_NE(records.find(R"json("args":{"id":"g1\"){x"})json"), std::string::npos) << records;
}

// League 3 has a partner on the esports server and league 99 has none, which gives the row test
// one tap that opens a page and one that does not. The retry test uses the same reply.
const char* kRplLeagues = R"({"code":0,"data":[
    {"id":3,"name":"星穹职业联赛·冬季赛","desc":"七大服务器","logo":"","state":1,
     "regular_season_duration":"12.01-12.21","playoffs_duration":"12.22-12.31"},
    {"id":99,"name":"无名杯","desc":"","logo":"","state":0,
     "regular_season_duration":"","playoffs_duration":""}]})";

TEST_F(EsportsTabScreens, NewsLeagueRowsOpenTheEsportsLeagueOfTheirId) {
    signInApp();
    // The reply is in place before the list is created, as its first load starts once it is shown.
    FakeLeagueNewsHost::shared().setLeagueReply("queryGameList", 200, kRplLeagues);
    auto list = New<OVMatchListViewController>();
    auto shown = showInNavigation(list);
    pump();
    EXPECT_EQ(list->title(), "赛程");
    ASSERT_EQ(list->dataArray().size(), 2u);
    UITestDriver driver(shown.window);
    // One line of the row joins both durations, with a label before each.
    EXPECT_TRUE(driver.findByText("常规赛:12.01-12.21  季后赛:12.22-12.31"));
    ASSERT_TRUE(driver.tapText("星穹职业联赛·冬季赛"));
    pump();
    auto league = as<OVESportMatchContainerVC>(shown.navigation->topViewController());
    ASSERT_TRUE(league) << "RPLGameID 3 is the fake's g1";
    EXPECT_EQ(league->model()->game_id, "g1");
    shown.navigation->popToRootViewControllerAnimated(false);
    pump();
    // No esports league belongs to id 99, so the list stays on top and a message says so.
    ASSERT_TRUE(driver.tapText("无名杯"));
    pump();
    EXPECT_EQ(shown.navigation->topViewController(), list);
    EXPECT_TRUE(driver.findByText(OVMatchListViewController::kNoLeagueText));
}

TEST_F(EsportsTabScreens, AFailedNewsLeagueListShowsAnEmptyStateWithRetry) {
    // No reply has been set for the league query in this test, so the first load fails and the
    // empty state appears.
    auto list = New<OVMatchListViewController>();
    auto shown = showInNavigation(list);
    pump();
    EXPECT_TRUE(list->dataArray().empty());
    EXPECT_EQ(list->tableView()->backgroundView(), list->emptyView());
    // The reply has to be set before the tap on the empty state, which loads again at once.
    FakeLeagueNewsHost::shared().setLeagueReply("queryGameList", 200, kRplLeagues);
    UITestDriver driver(shown.window);
    ASSERT_TRUE(driver.tapText(OVMatchListViewController::kEmptyTip));
    pump();
    EXPECT_EQ(list->dataArray().size(), 2u);
    EXPECT_FALSE(list->tableView()->backgroundView());
}

TEST_F(EsportsTabScreens, TheNewsEntranceBuildsTheLeagueList) {
    // Only the class name is filled in; the other three fields are left empty. The screen is built
    // but not shown, so no league query has to be answered.
    auto screen = OVAppInnerJumpHelper::screenFor({"OVMatchListViewController", {}, {}, {}});
    EXPECT_TRUE(as<OVMatchListViewController>(screen));
}

}  // namespace
}  // namespace esportstab
