// The league area's small views: the spare league cell and its picture
// buttons, the match share sheet, the team filter, and the news league
// list's cell measures and marks.
#include <gtest/gtest.h>

#include "EsportsTabTestSupport.h"
#include "core/RunLoop.h"
#include "esports/league/OVESportMatchBtn.h"
#include "esports/league/OVESportMatchCell.h"
#include "esports/league/OVMatchDetailShareView.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/league/OVMatchListCell.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/filter/OVClanFilterView.h"
#include "esports/discovery/OVUserGuideView.h"
#include "esports/tab/OVESportContainerVC.h"
#include "news/OVInformationModel.h"
#include "gamedata/OVRplMatchListModel.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace esportstab {
namespace {

// Covers both ways to a tap: the click methods called directly while no block is set, and then the
// buttons themselves. The buttons are pressed schedule first, so the recorded order shows that
// each one is tied to its own block and passes on the item set earlier.
TEST(LeagueViews, TheSpareLeagueCellHandsItsItemToTheBlocksItHas) {
    auto cell = New<OVESportMatchCell>(UITableViewCellStyle::Default, "spare");
    auto item = New<OVInformationModel>();
    item->newsid = "n1";
    cell->setInformationModel(item);
    cell->matchOutsClick();
    cell->matchScheClick();  // no blocks: nothing happens
    std::vector<std::string> taps;
    cell->didTapOutsItem = [&](const Ref<OVInformationModel>& i) { taps.push_back("outs " + i->newsid); };
    cell->didTapScheItem = [&](const Ref<OVInformationModel>& i) { taps.push_back("sche " + i->newsid); };
    cell->matchScheBtn()->button()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    cell->matchOutsBtn()->button()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, (std::vector<std::string>{"sche n1", "outs n1"}));
    EXPECT_EQ(cell->matchOutsBtn()->label()->text(), "赛 况");
    EXPECT_EQ(cell->matchScheBtn()->label()->text(), "赛 程");
    EXPECT_EQ(cell->matchOutsBtn()->frame().size.width, 62);
}

// Goes through four showings of one sheet: two dismissed without a choice, one with a target
// chosen and one chosen with no callback set. Only the third may add to the list.
TEST(LeagueViews, TheShareSheetReportsOnlyAChosenTargetAndShowsAgain) {
    auto window = New<UIWindow>();
    window->setRootViewController(New<UIViewController>());
    window->makeKeyAndVisible();
    auto sheet = New<OVMatchDetailShareView>();
    std::vector<std::int64_t> chosen;
    UITestDriver driver(window);
    // The target buttons (their captions sit under them).
    const auto tapTarget = [&driver](const std::string& name) {
        return driver.tap(driver.find([&name](const UIView& view) {
            return dynamic_cast<const UIButton*>(&view) && UITestDriver::accessibleName(view) == name;
        }));
    };
    // Both ways of dismissing run against the same sheet, so the second round also shows that it
    // can appear again after being removed.
    for (const char* dismissBy : {"取消", "关闭分享"}) {
        sheet->show();
        // Lets the showing animation end on the virtual clock; the backdrop's alpha is compared
        // with its final value.
        RunLoop::main().advance(0.5);
        ASSERT_TRUE(sheet->superview());
        EXPECT_DOUBLE_EQ(sheet->background()->alpha(), OVMatchDetailShareView::kBackdropAlpha);
        sheet->shareClick = [&](std::int64_t index) { chosen.push_back(index); };
        ASSERT_TRUE(driver.tapText(dismissBy)) << dismissBy;
        RunLoop::main().advance(0.5);
        EXPECT_FALSE(sheet->superview()) << dismissBy;
    }
    EXPECT_TRUE(chosen.empty());
    sheet->show();
    RunLoop::main().advance(0.5);
    // No new callback is set for this showing; the one from the loop's last round is still in
    // place and receives index 1.
    ASSERT_TRUE(tapTarget("动态"));
    RunLoop::main().advance(0.5);
    // With the callback cleared, choosing a target must still close the sheet. The list holding
    // only the earlier 1 confirms that nothing more was reported.
    sheet->shareClick = nullptr;
    sheet->show();
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(tapTarget("随纪好友"));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(chosen, (std::vector<std::int64_t>{1}));
    EXPECT_FALSE(sheet->superview());
}

// The filter edits the caller's own vector: setDataArray puts an all-teams entry in front, so two
// teams become three and the real ones move to indexes 1 and 2.
TEST(LeagueViews, TheTeamFilterLeadsWithAllTeamsAndPicksOne) {
    auto filter = New<OVClanFilterView>();
    filter->setFrame(CGRect{0, 0, 375, 600});
    std::vector<Ref<OVEsportTeamModel>> teams;
    for (const char* name : {"甲队", "乙队"}) {
        auto team = New<OVEsportTeamModel>();
        team->teamId = name;
        team->name = name;
        // Both teams start out selected so that the checks can tell that setDataArray clears them
        // and selects only the leading entry.
        team->isSelected = true;
        teams.push_back(team);
    }
    filter->setDataArray(teams);
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams[0]->name, OVClanFilterView::kAllTeams);
    EXPECT_TRUE(teams[0]->teamId.empty());
    EXPECT_TRUE(teams[0]->isSelected);
    EXPECT_FALSE(teams[1]->isSelected);
    EXPECT_TRUE(filter->isHidden());
    std::vector<std::string> picked;
    filter->setDidTapForTeam([&](const Ref<OVEsportTeamModel>& team) { picked.push_back(team->name); });
    filter->showOrHide();
    EXPECT_FALSE(filter->isHidden());
    // Tapping the current selection hides the list without calling the block, which is why the
    // picked list below holds a single name.
    filter->tapEntry(0);  // already selected: only hides
    EXPECT_TRUE(filter->isHidden());
    filter->showOrHide();
    // Index 2 is the second real team, because the all-teams entry takes index 0. Choosing it
    // moves the selection, reports the team and hides the list.
    filter->tapEntry(2);
    EXPECT_TRUE(filter->isHidden());
    EXPECT_EQ(picked, (std::vector<std::string>{"乙队"}));
    EXPECT_TRUE(teams[2]->isSelected);
    EXPECT_FALSE(teams[0]->isSelected);
}

// First checks the measures for each device number, then uses one cell twice to check its mark.
TEST(LeagueViews, NewsLeagueCellMeasuresAndMarks) {
    struct Case {
        unsigned device;
        float height;
        double logoWidth;
    };
    // Devices 6 and 7 have larger measures of their own. The unknown number 999 gets the same 85
    // and 68 as devices 1 and 5, so a new device still has a usable row.
    for (const auto& c : std::vector<Case>{{1, 85, 68}, {5, 85, 68}, {6, 99, 79}, {7, 110, 88}, {999, 85, 68}}) {
        const auto m = OVMatchListCell::metricsForResolution(c.device);
        EXPECT_EQ(m.rowHeight, c.height) << c.device;
        EXPECT_EQ(m.logo.width, c.logoWidth) << c.device;
    }
    auto cell = New<OVMatchListCell>(UITableViewCellStyle::Default, "row");
    auto league = New<OVRplMatchListModel>();
    league->state = 2;
    cell->setData(league);
    EXPECT_FALSE(cell->tipImg()->isHidden());
    // The same league and cell are used again with state 0, as happens when a table reuses a row.
    // setData has to hide the mark itself, or the one from state 2 would stay visible.
    league->state = 0;
    cell->setData(league);
    EXPECT_TRUE(cell->tipImg()->isHidden()) << "a reused cell hides its mark";
    EXPECT_EQ(OVMatchListCell::markImageNameForState(1), "match_being_icon.png");
}

}  // namespace
}  // namespace esportstab

namespace esportstab {
namespace {

// An address passes only with an http or https scheme, in either letter case, and a host. The
// address with three slashes has the right scheme but no host and is refused, as are the other
// schemes and the empty string.
TEST(LeagueViews, ServerAddressesOpenOnlyAsWebPages) {
    struct Case {
        const char* address;
        bool web;
    };
    for (const auto& c : std::vector<Case>{{"https://esports.example/rules/g1.html", true},
                                           {"HTTP://esports.example/r", true},
                                           {"javascript:alert(1)", false},
                                           {"file:///etc/passwd", false},
                                           {"app://com.wq.orvyn/game?id=1", false},
                                           {"http:///nohost", false},
                                           {"", false}}) {
        EXPECT_EQ(OVLeagueWebAddress::isWebAddress(c.address), c.web) << c.address;
    }
}

// Switches the container's pages by index and counts the guides on screen. Index 1 is the guessing
// page, the only one that brings up the guide.
TEST(LeagueViews, TheGuessingGuideShowsOnceAndOnlyOnTheGuessingPage) {
    auto window = New<UIWindow>();
    window->setRootViewController(New<UIViewController>());
    window->makeKeyAndVisible();
    auto tab = New<OVESportContainerVC>();
    // Looks through the direct subviews of each window the application has, so the count does not
    // depend on which window the guide was added to.
    const auto guides = [] {
        std::size_t count = 0;
        for (const auto& shown : UIApplication::sharedApplication()->windows()) {
            for (const auto& view : shown->subviews()) count += as<OVUserGuideView>(view) ? 1 : 0;
        }
        return count;
    };
    // The other pages come first, while the guide is still due. A guide shown by one of them would
    // raise the count and use up the record checked next.
    for (std::int64_t index : {0, 2, 3}) tab->containerViewItemIndex(index, nullptr);
    EXPECT_EQ(guides(), 0u);
    EXPECT_TRUE(OVUserGuideView::shouldShowGuideWithType(OVUserGuideView::kGuessHome));
    tab->containerViewItemIndex(1, nullptr);
    EXPECT_EQ(guides(), 1u);
    // Showing the guide marks only its own kind as seen; the bet detail guide is still due.
    EXPECT_FALSE(OVUserGuideView::shouldShowGuideWithType(OVUserGuideView::kGuessHome));
    EXPECT_TRUE(OVUserGuideView::shouldShowGuideWithType(OVUserGuideView::kBetDetail));
    // Returning to the page must not add a second guide. The first is still on screen, so the
    // count stays at 1 instead of dropping to 0.
    tab->containerViewItemIndex(1, nullptr);
    EXPECT_EQ(guides(), 1u) << "shown once per guide version";
}

}  // namespace
}  // namespace esportstab
