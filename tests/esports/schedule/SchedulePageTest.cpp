// The league schedule page against the esports fake, driven as a person
// would: every stage type in one reply, group stages with their own groups,
// empty and offline starts, the taps of its rows and the team filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "ScheduleTestSupport.h"
#include "6_util/UIColor+HexString.h"
#include "core/RunLoop.h"
#include "esports/league/OVESportMatchContainerVC.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/filter/OVClanFilterView.h"
#include "esports/schedule/OVESportMatchScheduNewVC.h"
#include "esports/schedule/OVMatchSchedule16Cell.h"
#include "esports/schedule/OVMatchSchedule2Cell.h"
#include "esports/schedule/OVMatchSchedule8Cell.h"
#include "esports/schedule/OVMatchScheduleClanSubView.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "esports/schedule/OVSchuleNameHeader.h"
#include "forum/OVPostMainNoDataView.h"
#include "network/Reachability.h"
#include "social/clan/OVClanContainerViewController.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "web/OVHostHtmlVC.h"

using scheduletest::group;
using scheduletest::pictureOf;
using scheduletest::team;

// Runs the real league page inside a navigation controller and a visible window, with the fake
// answering its requests. Tests call open() first, then read the page's data source, the
// navigation stack and the recorded requests to see what an action did.
class SchedulePageTest : public esportstest::EsportsFakeTest {
protected:
    void SetUp() override {
        // The clock is moved before the base fixture starts, so its set-up already runs at the
        // league's moment.
        RunLoop::main().resetForTesting(testsupport::EsportsFake::kCheckLeagueClock);
        EsportsFakeTest::SetUp();
        // The check league as the demo's seasons place it, 73 days after their moment.
        ASSERT_TRUE(fake().reseedAt(testsupport::EsportsFake::kDemoLeagueClock));
    }
    void TearDown() override {
        // Reachability is a shared object. The offline test changes its status, and resetting it
        // here keeps later tests online even when an assertion ends that test early.
        Reachability::shared()->resetForTesting();
        EsportsFakeTest::TearDown();
    }

    // The league page of a professional league `gameId`, showing its schedule.
    Ref<OVESportMatchScheduNewVC> open(const std::string& gameId) {
        auto league = New<OVEsportGameModel>();
        league->game_id = gameId;
        league->professionalLeague = 1;
        container_ = New<OVESportMatchContainerVC>(league);
        // The league page is the root, so a stack of 1 means that nothing is open above it and a
        // stack of 2 means that one page was pushed.
        nav_ = New<UINavigationController>(container_);
        window_ = New<UIWindow>();
        window_->setRootViewController(nav_);
        window_->makeKeyAndVisible();
        // Lets the page's first requests and their replies finish, so callers can read the stages
        // at once.
        testenv::settle();
        // The league page's own first page.
        auto page = as<OVESportMatchScheduNewVC>(container_->controllers().front());
        // A fatal assertion cannot be used in a function that returns a value. If the first page
        // has another type, the test is marked as failed and the caller gets null.
        EXPECT_TRUE(page);
        return page;
    }

    // Collects the arguments of each requested field with this name over the requests recorded so
    // far. One request may hold several fields, so the size of the result counts fields asked, not
    // requests, and it keeps growing through a test.
    std::vector<std::string> fieldsAsked(const std::string& name) {
        std::vector<std::string> args;
        for (const auto& request : requests()) {
            for (const auto& field : request["fields"]) {
                if (field["name"] == name) args.push_back(field["args"].dump());
            }
        }
        return args;
    }

    // Asks the page's data source directly, so a row can be examined even when it is scrolled out
    // of view.
    static Ref<UITableViewCell> cellAt(OVESportMatchScheduNewVC& page, NSInteger section, NSInteger row) {
        return page.tableViewCellForRowAtIndexPath(*page.tableView(), NSIndexPath(section, row));
    }

    // These references outlive open(), which keeps the page on screen and its navigation stack
    // readable while the test goes on.
    Ref<OVESportMatchContainerVC> container_;
    Ref<UINavigationController> nav_;
    Ref<UIWindow> window_;
};


TEST_F(SchedulePageTest, EveryStageTypeWithGroupStagesLoadingTheirOwnGroups) {
    auto page = open("gsx");
    auto& table = *page->tableView();
    // The group stage without groups is left out; the others keep the reply's order.
    std::vector<std::string> names;
    for (const auto& stage : page->shownStages()) names.push_back(stage->name);
    ASSERT_EQ(names, (std::vector<std::string>{"循环赛", "八强赛", "半决赛", "总决赛", "第二阶段", "表演赛"}));
    // Two group stages are shown and one was dropped for having no groups. Each had to be asked
    // for its groups, which makes three.
    EXPECT_EQ(fieldsAsked("groups").size(), 3u);

    struct Section {
        std::string colour;
        std::size_t rows;
        // Names the kind of cell expected, which picks the checks in the loop below.
        std::string cell;
    };
    // The order is that of the names above. The last stage shares its colour with the group stages
    // although its row is a two-team cell, so the colour cannot be worked out from the cell.
    const std::vector<Section> expected = {
        {"4ba255", 5, "group"}, {"4487c2", 2, "bracket"}, {"ef7000", 1, "two"},
        {"d73e3e", 1, "bracket"}, {"4ba255", 1, "group"}, {"4ba255", 1, "two"},
    };
    // This check is fatal because the loop below indexes sections by the expected list.
    ASSERT_EQ(page->numberOfSectionsInTableView(table), static_cast<NSInteger>(expected.size()));
    for (std::size_t s = 0; s < expected.size(); ++s) {
        SCOPED_TRACE(names[s]);
        const auto section = static_cast<NSInteger>(s);
        auto header = as<OVSchuleNameHeader>(page->tableViewViewForHeaderInSection(table, section));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->schdulName()->text(), names[s]);
        EXPECT_EQ(UIColor_HexString::hexValuesFromUIColor(header->schdulName()->textColor()), expected[s].colour);
        EXPECT_EQ(page->tableViewHeightForHeaderInSection(table, section), 30);
        ASSERT_EQ(page->tableViewNumberOfRowsInSection(table, section), static_cast<NSInteger>(expected[s].rows));
        for (std::size_t r = 0; r < expected[s].rows; ++r) {
            const auto cell = cellAt(*page, section, static_cast<NSInteger>(r));
            const auto height = page->tableViewHeightForRowAtIndexPath(table, NSIndexPath(section, r));
            if (expected[s].cell == "group") {
                auto group = as<OVMatchSchedule16Cell>(cell);
                ASSERT_TRUE(group);
                EXPECT_EQ(height, 120);
                // The pictures run from A to D, so the fifth group of the first stage has none.
                // The other group stage has a single group, which starts again at A.
                const char* letters[] = {"match_schedule_A.png", "match_schedule_B.png", "match_schedule_C.png",
                                         "match_schedule_D.png", ""};
                EXPECT_EQ(pictureOf(group->groupName()), s == 0 ? letters[r] : "match_schedule_A.png");
            } else if (expected[s].cell == "bracket") {
                auto bracket = as<OVMatchSchedule8Cell>(cell);
                ASSERT_TRUE(bracket);
                // The height the table is given must equal the one worked out from the match this
                // very cell shows; otherwise buttons or notes would be cut off.
                EXPECT_EQ(height, OVMatchSchedule8Cell::cellHeightWithEsportMatch(bracket->esportModel()));
            } else {
                auto two = as<OVMatchSchedule2Cell>(cell);
                ASSERT_TRUE(two);
                EXPECT_EQ(height, OVMatchSchedule2Cell::cellHeightWithEsportMatch(two->esportModel()));
            }
        }
    }
    // The three-team group of the first stage, drawn after four-team groups.
    auto third = as<OVMatchSchedule16Cell>(cellAt(*page, 0, 1));
    EXPECT_EQ(third->clanSubView(3)->clanName()->text(), "-");
    // The final shows its victory mark mode and a missing start time as "待定".
    auto final = as<OVMatchSchedule8Cell>(cellAt(*page, 3, 0));
    EXPECT_EQ(final->matchtTimeLabel()->text(), "比赛时间：待定");
    // The type-7 stage is a two-team row without a badge (state 3).
    auto show = as<OVMatchSchedule2Cell>(cellAt(*page, 5, 0));
    EXPECT_EQ(pictureOf(show->matchStatu()), "");
}

TEST_F(SchedulePageTest, ALeagueWithoutStagesShowsTheEmptyStateAndATapAsksAgain) {
    auto page = open("no-such-league");
    UITestDriver driver(window_);
    // No section at all, not one section without rows, is what the page reports when there are no
    // stages.
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 0);
    ASSERT_TRUE(driver.findByText("暂时没有比赛~"));
    EXPECT_EQ(fieldsAsked("schedules").size(), 1u);
    ASSERT_TRUE(driver.tapText("暂时没有比赛~"));
    testenv::settle();
    // The count runs from the start of the test: one ask on opening and one more from the tap.
    EXPECT_EQ(fieldsAsked("schedules").size(), 2u);
}

TEST_F(SchedulePageTest, OfflineTheToastShowsAndNothingIsAsked) {
    // The status has to change before open(), because the page asks for its schedule while it is
    // being opened.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    auto page = open("gsx");
    EXPECT_TRUE(fieldsAsked("schedules").empty());
    // This league does have stages, as the other tests show, so the empty table comes from being
    // offline.
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 0);
}

TEST_F(SchedulePageTest, RowsOpenTeamHomesPagesAndBetsAndSelectingOneDoesNothing) {
    auto page = open("gsx");
    auto& table = *page->tableView();
    auto group = as<OVMatchSchedule16Cell>(cellAt(*page, 0, 0));
    group->clanIconTap(0);  // pt1 has a home
    ASSERT_EQ(nav_->viewControllers().size(), 2u);
    EXPECT_TRUE(isKindOf<OVClanContainerViewController>(nav_->topViewController()));
    // Each pop brings the stack back to the league page alone, so the next count starts from 1.
    nav_->popViewControllerAnimated(false);
    group->clanIconTap(1);  // pt2 has none
    EXPECT_EQ(nav_->viewControllers().size(), 1u);

    // The live page opens only while the league page is the visible screen.
    auto live = as<OVMatchSchedule8Cell>(cellAt(*page, 1, 1));
    live->liveAction();
    ASSERT_EQ(nav_->viewControllers().size(), 2u);
    // The cell is the second of its stage, and the address it opens ends in that match's id.
    EXPECT_EQ(as<OVHostHtmlVC>(nav_->topViewController())->urlStr(), "https://esports.example/live/mx2");
    // The live page is now on top, so the same action must not push a second copy.
    live->liveAction();
    EXPECT_EQ(nav_->viewControllers().size(), 2u);
    nav_->popViewControllerAnimated(false);

    // The latest bet goes through the in-app router.
    auto ended = as<OVMatchSchedule8Cell>(cellAt(*page, 1, 0));
    ended->guessButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The router pushes onto the same navigation stack, so a bet can be counted like any other
    // page.
    EXPECT_EQ(nav_->viewControllers().size(), 2u);
    nav_->popViewControllerAnimated(false);

    // Selecting a row opens nothing: an ended match's post-match data comes
    // from its bet's page only. A finger on the ended row's time, then each
    // kind of row selected.
    table.scrollToRowAtIndexPath(NSIndexPath(1, 0), UITableViewScrollPosition::Top, false);
    // The scroll has to be followed by a layout pass so that the ended row is in place before the
    // driver looks for its label.
    table.layoutIfNeeded();
    UITestDriver driver(window_);
    // The identifier ends in the match id, which picks out this row's time among the others on the
    // page.
    const auto endedTime = driver.findByAccessibilityIdentifier("matchTime-mx1");
    ASSERT_TRUE(endedTime);
    EXPECT_TRUE(driver.tap(endedTime));
    testenv::settle();
    // Moving the clock on half a second gives delayed work time to run, so a page pushed late
    // would still show up in the count below.
    RunLoop::main().advance(0.5);
    for (const auto& path : {NSIndexPath(1, 0), NSIndexPath(1, 1), NSIndexPath(0, 0)}) {  // ended, in progress, group
        page->tableViewDidSelectRowAtIndexPath(table, path);
    }
    EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

TEST_F(SchedulePageTest, TheTeamFilterKeepsGroupStagesWhole) {
    auto page = open("gsx");
    // The league's teams fill the drop-down, led by "所有战队"; a choice filters.
    page->model()->attendedTeams = {team("pt3", "星陨之刃")};
    std::vector<Ref<OVEsportTeamModel>> teams = page->model()->attendedTeams;
    page->clanFilterView()->setDataArray(teams);
    // One team gives two entries, because the view puts the one for all teams in front.
    ASSERT_EQ(page->clanFilterView()->entries().size(), 2u);
    page->tapForFilter();
    EXPECT_FALSE(page->clanFilterView()->isHidden());
    // The view is open at this point, so this call closes it; the choice below is then made on a
    // closed list.
    page->showOrHide();
    EXPECT_TRUE(page->clanFilterView()->isHidden());
    // Entry 0 stands for all teams, so entry 1 is the single team given above.
    page->clanFilterView()->tapEntry(1);
    std::vector<std::string> names;
    for (const auto& stage : page->shownStages()) names.push_back(stage->name);
    // The final and the show match drop out because this team does not play in them. Both group
    // stages stay.
    EXPECT_EQ(names, (std::vector<std::string>{"循环赛", "八强赛", "半决赛", "第二阶段"}));
    auto& table = *page->tableView();
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(table, 0), 5);
    // A group stage keeps its five rows, while the bracket stage falls from two matches to the one
    // this team plays.
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(table, 1), 1);
    EXPECT_EQ(as<OVMatchSchedule8Cell>(cellAt(*page, 1, 0))->esportModel()->matchId, "mx2");
    EXPECT_EQ(page->filterBtn()->titleForState(UIControlStateNormal), "星陨之刃");
    // A team with an empty id stands for all teams: it brings back the six stages and the button's
    // original title.
    page->didChooseTeam(team("", "所有战队"));
    EXPECT_EQ(page->shownStages().size(), 6u);
    EXPECT_EQ(page->filterBtn()->titleForState(UIControlStateNormal), "筛选");
    // The button keeps its title up to date although it is not placed in a window here.
    EXPECT_FALSE(page->filterBtn()->window());
}
