// The community tab and the board page against the fake community server.
#include <gtest/gtest.h>

#include <set>

#include "CommunityTestSupport.h"
#include "community/model/OVPostMainModuleModel.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "editor/post/OVPostCreateViewController.h"
#include "forum/OVModuleView.h"
#include "forum/OVPostCreateMenuView.h"
#include "forum/OVPostListViewController.h"
#include "forum/OVPostMainCell.h"
#include "forum/OVPostMainNoDataView.h"
#include "forum/OVPostMainVC.h"
#include "forum/OVPostViewController.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"
#include "support/ViewShots.h"
#include "support/TestEnvironment.h"
#include "support/PixelProbe.h"

namespace {

// Board fids run from 1 to count, and the tests pick boards by position: board 1 is the one with
// isNew set, and board 2 has an empty name for the title fallback. A count of 0 still gives code 0
// with an empty array, which is a successful answer without boards and not a failure.
Value boards(int count) {
    Value data = Value::array();
    for (int i = 1; i <= count; ++i) {
        data.push_back(Value{{"fid", i}, {"name", i == 2 ? "" : "版块" + std::to_string(i)},
                             {"description", "说明" + std::to_string(i)}, {"icon", ""}, {"isNew", i == 1 ? 1 : 0}});
    }
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

// One recommended thread whose subject carries HTML entities, so the row's text shows whether they
// were decoded: the test expects plain quotes and a blank around the words.
const Value kRecommended{{"code", 0}, {"msg", ""},
                         {"data", Value::array({Value{{"tid", 31}, {"fid", 1}, {"subject", "&quot;星港&quot;&nbsp;攻略"}}})}};

// Holds the window and the navigation controller as members, so that a shown page stays alive
// after show() returns and a test can read what was pushed through nav.
class CommunityTabTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    template <class T>
    void show(const Ref<T>& root) {
        // The page becomes the root of a fresh navigation stack. Whatever a test opens from it
        // then turns up as nav->topViewController(), and the forced layout gives the views their
        // frames before the test looks at them.
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        nav = New<UINavigationController>(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    static void pump() { testenv::settle(); }
};

// Follows one sign-in from the loaded tab to an opened board. All three answers are registered
// before the tab is shown, the 4-1 one because the board page asks for its lists as soon as it
// opens.
TEST_F(CommunityTabTest, BoardsAndRecommendationsThenOpenABoard) {
    signInCommunity();
    server.on("V1.2", "21-1", boards(7));
    server.on("V1.2", "21-2", kRecommended);
    server.on("V1.2", "4-1", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    auto tab = New<OVPostMainVC>();
    show(tab);
    testenv::waitFor([&] { return tab->recommandArrays().size() == 1; });
    EXPECT_EQ(tab->title(), "社区");
    EXPECT_FALSE(writeViewShot(window, "community-tab").empty());
    // The board request must carry the session id of the signed-in user, not just arrive.
    EXPECT_EQ(server.last("V1.2", "21-1")->params.value("sid", ""), "sid-42");
    ASSERT_EQ(tab->moduleArrays().size(), 7u);
    // Seven boards need the same height as eight, so a partly filled last row counts in full.
    // Without boards the grid takes no height at all.
    EXPECT_EQ(OVPostMainCell::getHeightWithModules(7), 528);
    EXPECT_EQ(OVPostMainCell::getHeightWithModules(8), 528);
    EXPECT_EQ(OVPostMainCell::getHeightWithModules(0), 0);
    auto table = tab->tableView();
    // Section 0 is a single row that holds the whole grid, however many boards there are; section
    // 1 has one row for each recommended thread.
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
    auto recommendation = tab->tableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 1));
    EXPECT_EQ(recommendation->textLabel()->text(), "\"星港\" 攻略");
    auto grid = std::dynamic_pointer_cast<OVPostMainCell>(
        tab->tableViewCellForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 0)));
    // The cast gives null for another kind of cell, so the test has to stop here before it reads
    // the module views.
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->moduleViews().size(), 7u);
    // Position 0 is fid 1, sent with isNew 1, so its mark shows. Position 1 was sent with 0 and
    // keeps the mark hidden.
    EXPECT_FALSE(grid->moduleViews()[0]->isNew()->isHidden());
    EXPECT_TRUE(grid->moduleViews()[1]->isNew()->isHidden());

    // The tap takes a position in the grid, not a fid: 0 leads to fid 1. The board is on top of
    // the stack as soon as the call returns, and the same tap sets isNew of the tab's own model
    // back to 0.
    grid->postMainModuleTap(0);
    auto board = std::dynamic_pointer_cast<OVPostViewController>(nav->topViewController());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->fid(), 1);
    EXPECT_EQ(board->title(), "版块1");
    EXPECT_EQ(tab->moduleArrays()[0]->isNew, 0);

    // "换一换" asks again.
    const auto asked = server.count("V1.2", "21-2");
    // The count was taken before this call, so the wait ends on a new request and not on the one
    // made when the tab was shown.
    tab->loadPostRecommands();
    testenv::waitFor([&] { return server.count("V1.2", "21-2") > asked; });
}

// Position 1 holds fid 2, the board that boards() sends with an empty name. Its page must fall
// back to the title 社区 instead of showing a blank bar.
TEST_F(CommunityTabTest, BoardWithoutNameIsTitledCommunity) {
    signInCommunity();
    server.on("V1.2", "21-1", boards(2));
    server.on("V1.2", "21-2", kRecommended);
    server.on("V1.2", "4-1", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    auto tab = New<OVPostMainVC>();
    show(tab);
    testenv::waitFor([&] { return tab->hasLoadModules(); });
    tab->openModule(tab->moduleArrays()[1]);
    auto board = std::dynamic_pointer_cast<OVPostViewController>(nav->topViewController());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->title(), "社区");
}

// Covers the way into the no-data view and back out of it: an empty board list attaches the view,
// a tap on it asks for the boards again, and a filled list takes it away.
TEST_F(CommunityTabTest, NoBoardsShowsTapToLoad) {
    signInCommunity();
    server.on("V1.2", "21-1", boards(0));
    server.on("V1.2", "21-2", kRecommended);
    auto tab = New<OVPostMainVC>();
    show(tab);
    // Waits for the loaded flag and not for boards, since the list stays empty here and a wait on
    // its size would never be met.
    testenv::waitFor([&] { return tab->hasLoadModules(); });
    tab->tableView()->reloadData();
    // The returned count is ignored. The rows are asked for just before each check of the no-data
    // view, both here, where it must be attached, and at the end, where it must be gone.
    tab->tableView()->numberOfRowsInSection(0);
    EXPECT_TRUE(tab->postMainNoneDataView()->superview());
    EXPECT_EQ(tab->postMainNoneDataView()->tip1()->text(), "点击加载数据~");
    // With no boards, the header above the recommendations collapses to nothing, although a
    // recommendation was served.
    EXPECT_EQ(tab->tableViewHeightForHeaderInSection(*tab->tableView(), 1), 0);
    const auto asked = server.count("V1.2", "21-1");
    // The new answer has to be in place before the tap, otherwise the repeated request would get
    // the empty list again.
    server.on("V1.2", "21-1", boards(2));
    tab->postMainNoneDataView()->tapLoadPostMain();
    // Both conditions are needed: the server counts a request when it arrives, which can be before
    // the tab has taken in the two boards.
    testenv::waitFor([&] { return server.count("V1.2", "21-1") > asked && tab->moduleArrays().size() == 2; });
    tab->tableView()->numberOfRowsInSection(0);
    EXPECT_FALSE(tab->postMainNoneDataView()->superview());
}

TEST_F(CommunityTabTest, BoardPageLoadsBothListsAndRefreshesTheVisibleOne) {
    signInCommunity();
    server.on("V1.2", "4-1", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    auto board = New<OVPostViewController>();
    board->setFid(3);
    board->setTitle("版块3");
    show(board);
    // Both lists load on opening, not just the visible one, so two requests are due before
    // anything is tapped.
    testenv::waitFor([&] { return server.count("V1.2", "4-1") >= 2; });
    // A set, because the two lists may ask in either order and a repeated request for one type
    // must not matter.
    std::set<std::int64_t> types;
    for (const auto& request : server.requests()) {
        if (request.method == "4-1") types.insert(request.params.value("type", 0));
    }
    EXPECT_EQ(types, (std::set<std::int64_t>{1, 2}));
    ASSERT_EQ(board->controllers().size(), 2u);
    EXPECT_EQ(board->titles(), (std::vector<std::string>{"最新", "精华"}));
    // The list on show is the one that is a child of the board; the other is loaded but has no
    // parent. Switching the segment swaps the two, as checked below.
    EXPECT_EQ(board->controllers()[0]->parentViewController(), board);
    EXPECT_FALSE(board->controllers()[1]->parentViewController());

    board->segmentedControl()->setSelectedSegmentIndex(1);
    // Changing the selected index from code sends no value-changed event in UIKit, so the handler
    // is called by hand, after the index it reads has been set.
    board->segmentValueChanged();
    EXPECT_EQ(board->controllers()[1]->parentViewController(), board);
    EXPECT_FALSE(board->controllers()[0]->parentViewController());
    // Lets requests still under way finish first. Otherwise a late one could raise the count and
    // pass for the refresh.
    pump();
    const auto before = server.count("V1.2", "4-1");
    board->topDoubleClick();
    testenv::waitFor([&] { return server.count("V1.2", "4-1") > before; });
    // The second segment asks with type 2, so this shows that the double tap refreshed the visible
    // list and not the first one.
    EXPECT_EQ(server.last("V1.2", "4-1")->params.value("type", 0), 2);
}

// A white bar: a 2-point blue stripe under the chosen list's blue title.
TEST_F(CommunityTabTest, TheBoardsBarMarksTheListWithAStripe) {
    signInCommunity();
    server.on("V1.2", "4-1", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    auto board = New<OVPostViewController>();
    board->setFid(3);
    show(board);
    pump();
    const auto& bar = board->segmentedControl();
    ASSERT_TRUE(bar);
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // faults that were found.
    EXPECT_EQ(stripeBarFaults(*bar, 0x36a6fa, 0x36a6fa, 0x666666, {0, 1}), std::vector<std::string>{});
}

// There is no signInCommunity() here, which is the whole point: neither page may build its lists
// or its table without a user.
TEST_F(CommunityTabTest, SignedOutShowsNoListsAndSendsNothing) {
    auto board = New<OVPostViewController>();
    board->setFid(3);
    show(board);
    auto tab = New<OVPostMainVC>();
    // Asking for the view is enough to load it; this page needs no window.
    tab->view();
    pump();
    EXPECT_TRUE(board->controllers().empty());
    EXPECT_FALSE(board->segmentedControl());
    EXPECT_FALSE(tab->tableView());
    // Counts requests of every method. The pump before it gives a stray request time to reach the
    // server and be seen.
    EXPECT_EQ(server.count(), 0u);
}

}  // namespace

namespace {

// Follows the board's fid through the menu into the editor: the 5 set on the page must arrive
// there, or the new thread would go to another board.
TEST_F(CommunityTabTest, BoardAddButtonOpensTheThreadEditorForThatBoard) {
    signInCommunity();
    server.on("V1.2", "4-1", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    auto board = New<OVPostViewController>();
    board->setFid(5);
    show(board);
    ASSERT_TRUE(board->navigationItem()->rightBarButtonItem());
    board->createPostClick();
    ASSERT_TRUE(board->createMenu());
    EXPECT_TRUE(board->createMenu()->superview());
    // Goes through the button's own event, so the test also fails if the button is not wired. One
    // press must both take the menu away and push the editor.
    board->createMenu()->normalButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_FALSE(board->createMenu()->superview());
    auto editor = std::dynamic_pointer_cast<OVPostCreateViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->fid(), 5);
    EXPECT_TRUE(editor->hidesBottomBarWhenPushed());
}

TEST_F(CommunityTabTest, BoardTitleTakesTheBarsTitleLook) {
    signInCommunity();
    server.on("V1.2", "4-1", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    // The appearance is shared by the whole process and must be set before the board is shown,
    // since the title label takes its look from it.
    auto& appearance = UINavigationBar::appearance();
    appearance.titleTextAttributes.font = UIFont::systemFontOfSize(18);
    appearance.titleTextAttributes.foregroundColor = UIColor::whiteColor();
    auto board = New<OVPostViewController>();
    board->setFid(3);
    board->setTitle("综合讨论");
    show(board);
    // Reset straight after showing and ahead of the ASSERT, which could leave the test early and
    // pass the changed look on to later tests. The label keeps the font and colour it already
    // took.
    UINavigationBar::resetAppearanceForTesting();
    auto title = std::dynamic_pointer_cast<UILabel>(board->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "综合讨论");
    EXPECT_EQ(title->textColor(), UIColor::whiteColor());
    EXPECT_EQ(title->font()->pointSize(), 18);
}

}  // namespace
