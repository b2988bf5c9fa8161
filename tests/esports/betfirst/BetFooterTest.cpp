// The two-page footer of a bet detail: its menu and page switching, the data
// the owner hands each page, the player's orders page and the ranking page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../betinfo/BetInfoTestSupport.h"
#include "esports/betfirst/OVEsportBetDetailEarnestVC.h"
#include "esports/betfirst/OVEsportBetDetailFooterVC.h"
#include "esports/betfirst/OVEsportBetDetailMyOrderVC.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessCell.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessHeader.h"
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportGuessListLittleCell.h"
#include "esports/betinfo/OVEsportGuessListSectionCell.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "widgets/OVNoneDataCell.h"
#include "widgets/OVScrollMenuView.h"

namespace {

using betinfotest::cellAt;
using betinfotest::makeBet;
using betinfotest::makeOption;
using betinfotest::makeOrder;
using betinfotest::makeRank;
using betinfotest::rowCounts;

// The orders are all alike; the tests look at how many there are and at the text "左方胜 | 1.85" that
// each row makes from its option.
std::vector<Ref<OVEsportOrderModel>> footerTestOrders(int count) {
    std::vector<Ref<OVEsportOrderModel>> orders;
    for (int i = 0; i < count; ++i) orders.push_back(makeOrder(makeOption("o1", "左方胜", 1.85f), 100, 0, 1.85f));
    return orders;
}

// The footer takes its rows as plain NSObject references because its two pages list different
// models. The braces pick the vector's iterator-range constructor, which converts each reference;
// the orders themselves are shared and not copied.
std::vector<Ref<NSObject>> footerTestRows(const std::vector<Ref<OVEsportOrderModel>>& orders) {
    return {orders.begin(), orders.end()};
}

// Places follow the list order, with earnings falling by 100 from 900: five entries give 900, 800,
// 700, 600 and 500. The default uids start at 100, so none of them is the signed-in player 42.
std::vector<Ref<NSObject>> footerTestRanking(int count, std::int64_t firstUid = 100) {
    std::vector<Ref<NSObject>> ranks;
    for (int i = 0; i < count; ++i) {
        ranks.push_back(makeRank(firstUid + i, "玩家" + std::to_string(i), std::to_string(900 - i * 100)));
    }
    return ranks;
}

// Gives "" for a view without a picture. The name keeps its bundle prefix, so a medal is searched
// for within it and not compared whole.
std::string footerTestImageName(const UIImageView& view) { return view.image() ? view.image()->name() : ""; }

// A test calls embed() first; select() and the page accessors rely on the footer it creates.
class BetFooterTest : public betinfotest::BetInfoCellsTest {
protected:
    // The footer inside a navigated screen, as an owner would embed it.
    void embed() {
        // The outer screen goes onto the navigation stack before the footer becomes its child,
        // which is how the pages reach a navigation controller. The footer's view then gets its
        // size before the layout pass, since the menu's item width is worked out from 375.
        screen = New<UIViewController>();
        show(screen);
        footer = New<OVEsportBetDetailFooterVC>();
        screen->addChildViewController(footer);
        footer->view()->setFrame({0, 0, 375, 600});
        screen->view()->addSubview(footer->view());
        window->layoutIfNeeded();
    }
    void select(std::int64_t index) {
        // Calls the menu's tap handler directly instead of simulating a touch. The layout pass
        // then gives the newly shown page its frame.
        footer->firstMenuView()->itemViewTapAction(index);
        window->layoutIfNeeded();
    }

    Ref<UIViewController> screen;
    Ref<OVEsportBetDetailFooterVC> footer;
};

TEST_F(BetFooterTest, TheMenuSwitchesBetweenTwoKeptPagesAndTellsTheOwnerOfAChange) {
    embed();
    const auto& menu = footer->firstMenuView();
    EXPECT_EQ(menu->itemTitleArray(), (std::vector<std::string>{"我的本场支持记录", "本场收益土豪榜"}));
    EXPECT_DOUBLE_EQ(menu->frame().size.height, 44);
    // Two items share the width left by one 20-point margin: 355 / 2 = 177.5.
    EXPECT_DOUBLE_EQ(menu->menuItemWidth(), (375.0 - 20) / 2);
    EXPECT_DOUBLE_EQ(menu->menuItemMargin(), 20);
    EXPECT_EQ(footer->currentIndex(), 0);
    // Both pages exist from the start, although only the first is attached. Holding them here lets
    // the test check later that switching keeps the same objects.
    auto orders = footer->myOrderPage();
    auto earnest = footer->earnestPage();
    ASSERT_TRUE(orders);
    ASSERT_TRUE(earnest);
    EXPECT_EQ(orders->parentViewController(), footer);
    EXPECT_TRUE(orders->view()->superview());
    // The page starts 5 points below the menu, over the footer's grey.
    EXPECT_DOUBLE_EQ(orders->view()->convertRect(orders->view()->bounds(), footer->view()).origin.y, 44 + 5);

    std::vector<std::int64_t> told;
    // The owner is told only of real changes: selecting the page already shown adds nothing to
    // this list.
    footer->tapItemBlock = [&told](std::int64_t index) { told.push_back(index); };
    select(0);
    EXPECT_TRUE(told.empty()) << "the page already shown";
    select(1);
    EXPECT_EQ(told, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(footer->currentIndex(), 1);
    EXPECT_EQ(earnest->parentViewController(), footer);
    // The page that goes out leaves both the controller hierarchy and the view hierarchy, but the
    // footer keeps the object for the way back.
    EXPECT_FALSE(orders->parentViewController());
    EXPECT_FALSE(orders->view()->superview());
    EXPECT_EQ(earnest->title(), "本场收益土豪榜");

    // Hands data to page 0 while page 1 is on screen. The hidden page has to take it now, because
    // nothing hands it over again when the page returns.
    footer->controllerViewForceUpdate(footerTestRows(footerTestOrders(2)), {}, 0, makeBet(3));
    select(0);
    EXPECT_EQ(told, (std::vector<std::int64_t>{1, 0}));
    EXPECT_EQ(footer->myOrderPage(), orders) << "the same page object again";
    // Two orders under one header row make three rows.
    EXPECT_EQ(rowCounts(*orders->tableView()), (std::vector<std::int64_t>{3})) << "with the data it was given";
}

// The index decides which page gets an update, whichever page is on screen: here page 0 stays
// visible throughout.
TEST_F(BetFooterTest, UpdatesGoToThePageOfTheirIndexOnly) {
    embed();
    auto orders = footer->myOrderPage();
    auto earnest = footer->earnestPage();
    const auto myOrders = footerTestOrders(1);
    const auto bet = makeBet(3);
    // For index 1 the first list is the ranking and the second the player's own orders. The orders
    // page must not pick up that second list.
    footer->controllerViewForceUpdate(footerTestRanking(2), myOrders, 1, bet);
    EXPECT_EQ(earnest->dataArray().size(), 2u);
    EXPECT_EQ(earnest->myOrders().size(), 1u);
    EXPECT_EQ(earnest->betModel(), bet);
    EXPECT_TRUE(orders->dataArray().empty());

    footer->controllerViewForceUpdate(footerTestRows(footerTestOrders(3)), {}, 0, bet);
    EXPECT_EQ(orders->dataArray().size(), 3u);
    EXPECT_EQ(orders->betModel(), bet);
    EXPECT_EQ(rowCounts(*orders->tableView()), (std::vector<std::int64_t>{4}));

    // Indexes 2 and -1 name no page. The lists differ in size from those already stored and the
    // bet is a new one, so the checks below would notice either call reaching a page.
    footer->controllerViewForceUpdate(footerTestRanking(5), footerTestOrders(4), 2, makeBet(-1));
    footer->controllerViewForceUpdate(footerTestRanking(5), footerTestOrders(4), -1, makeBet(-1));
    EXPECT_EQ(orders->dataArray().size(), 3u);
    EXPECT_EQ(orders->betModel(), bet);
    EXPECT_EQ(earnest->dataArray().size(), 2u);
    EXPECT_EQ(earnest->myOrders().size(), 1u);
    EXPECT_EQ(earnest->betModel(), bet);
}

TEST_F(BetFooterTest, TheOrdersPageShowsTheOrdersOfAStartedBetElseOneEmptyRow) {
    struct Case {
        const char* what;
        std::int64_t status;
        int orders;
        std::int64_t rows;
        const char* third;  // the header's third title; null for the empty row
    };
    // A bet that has started lists its orders under one header, so 3 orders make 4 rows. With no
    // orders, or at status 0 even with two orders, a single empty row remains. The third title
    // speaks of an estimate until the bet has ended with status 3.
    const Case cases[] = {
        {"no orders", 3, 0, 1, nullptr},
        {"not started", 0, 2, 1, nullptr},
        {"ended", 3, 3, 4, "收益"},
        {"open", -1, 3, 4, "预估收益"},
        {"settling", 2, 1, 2, "预估收益"},
    };
    embed();
    auto page = footer->myOrderPage();
    // The same page and table serve all the cases, so the rows must change from the empty cell to
    // header and orders as the data changes.
    for (const Case& c : cases) {
        footer->controllerViewForceUpdate(footerTestRows(footerTestOrders(c.orders)), {}, 0, makeBet(c.status));
        auto& table = *page->tableView();
        // An ASSERT, because the loops below ask for cells by row and a wrong count would send
        // them past the end.
        ASSERT_EQ(rowCounts(table), (std::vector<std::int64_t>{c.rows})) << c.what;
        for (std::int64_t row = 0; row < c.rows; ++row) {
            // The height is optional; a page that gives none counts as 0 and fails the comparison.
            EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(table, NSIndexPath(0, row)).value_or(0), 44) << c.what;
            EXPECT_EQ(cellAt(table, 0, row)->selectionStyle(), UITableViewCellSelectionStyle::None) << c.what;
        }
        if (!c.third) {
            auto empty = std::dynamic_pointer_cast<OVNoneDataCell>(cellAt(table, 0, 0));
            ASSERT_TRUE(empty) << c.what;
            EXPECT_EQ(empty->tipLabel()->text(), "本场您尚未支持任何战队哟~");
            EXPECT_EQ(empty->contentBackView()->frame().origin.x, 5) << c.what;
            continue;
        }
        // The cast doubles as the check of the cell's class: it yields null for any other type.
        // The header is row 0, so orders begin at row 1.
        auto header = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessHeader>(cellAt(table, 0, 0));
        ASSERT_TRUE(header) << c.what;
        EXPECT_EQ(header->label3()->text(), c.third) << c.what;
        for (std::int64_t row = 1; row < c.rows; ++row) {
            auto order = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessCell>(cellAt(table, 0, row));
            ASSERT_TRUE(order) << c.what;
            EXPECT_EQ(order->label1()->text(), "左方胜 | 1.85") << c.what;
        }
    }
}

TEST_F(BetFooterTest, TheRankingPageListsEveryPlaceUnderTheTitlesAndTheOwnRow) {
    // The page finds the player's own place by comparing uids with the signed-in account, so the
    // sign-in must come before the updates.
    signInCommunity(42, "青锋");
    struct Case {
        const char* what;
        int entries;
        int orders;
        std::int64_t ownUid;  // 0: the player is not ranked
        const char* ownRank;
    };
    // The own row appears only when the player has orders on this bet, even if the ranking is
    // empty. Having orders but no place reads "未上榜".
    const Case cases[] = {
        {"nothing", 0, 0, 0, nullptr},
        {"orders, no entries", 0, 1, 0, "未上榜"},
        {"five entries, no orders", 5, 0, 0, nullptr},
        {"five entries and orders", 5, 2, 0, "未上榜"},
        {"the player fourth", 5, 1, 42, "4"},
    };
    embed();
    select(1);
    auto page = footer->earnestPage();
    for (const Case& c : cases) {
        auto ranking = footerTestRanking(c.entries);
        if (c.ownUid) {
            // Puts the player into fourth place with only 120 earned, less than the 500 of the
            // fifth. The rank therefore follows the position in the list; the page does not sort
            // by earnings. Index 3 exists because the one case with a uid has five entries.
            ranking[3] = makeRank(c.ownUid, "青锋", "120");
        }
        footer->controllerViewForceUpdate(ranking, footerTestOrders(c.orders), 1, makeBet(3));
        auto& table = *page->tableView();
        const std::int64_t own = c.orders ? 1 : 0;
        // One title row, the own row if there is one, then the entries: the last case gives 1 + 1
        // + 5 = 7.
        ASSERT_EQ(rowCounts(table), (std::vector<std::int64_t>{1 + own + c.entries})) << c.what;
        auto titles = std::dynamic_pointer_cast<OVEsportGuessListSectionCell>(cellAt(table, 0, 0));
        ASSERT_TRUE(titles) << c.what;
        EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(table, NSIndexPath(0, 0)).value_or(0), 44) << c.what;
        if (own) {
            auto mine = std::dynamic_pointer_cast<OVEsportGuessDetailMyOrderCell>(cellAt(table, 0, 1));
            ASSERT_TRUE(mine) << c.what;
            EXPECT_EQ(mine->rank()->text(), c.ownRank) << c.what;
            // The own row has no medal in these cases, where the player is fourth or not ranked.
            EXPECT_EQ(footerTestImageName(*mine->rankImageView()), "") << c.what;
            if (c.ownUid) { EXPECT_EQ(mine->income()->text(), "120") << c.what; }
        }
        for (int i = 0; i < c.entries; ++i) {
            // The own row shifts the ranking down by one, so entry i sits at row 1 + i without it
            // and at row 2 + i with it.
            auto row = std::dynamic_pointer_cast<OVEsportGuessListLittleCell>(cellAt(table, 0, 1 + own + i));
            ASSERT_TRUE(row) << c.what << " " << i;
            EXPECT_EQ(row->rank()->text(), std::to_string(i + 1)) << c.what;
            const auto& entry = std::dynamic_pointer_cast<OVEsportEarnestRanksModel>(ranking[i]);
            EXPECT_EQ(row->income()->text(), entry->earn) << c.what;
            const std::string medal = footerTestImageName(*row->rankImageView());
            // Only the first three places have a medal picture, numbered from 1; from the fourth
            // place on the picture must be empty, also on a reused cell.
            if (i < 3) {
                EXPECT_NE(medal.find("charm_rank_" + std::to_string(i + 1)), std::string::npos) << c.what << i;
            } else {
                EXPECT_EQ(medal, "") << c.what << " " << i;
            }
        }
    }
}

TEST_F(BetFooterTest, ARankedAvatarOpensThatPlayersHomeOnTheScreensNavigation) {
    signInCommunity(42, "青锋");
    embed();
    select(1);
    // The single order brings in the own row, so the table reads titles, own row, then the player
    // with uid 71001 at row 2.
    footer->controllerViewForceUpdate(footerTestRanking(2, 71001), footerTestOrders(1), 1, makeBet(3));
    auto& table = *footer->earnestPage()->tableView();
    auto mine = std::dynamic_pointer_cast<OVEsportGuessDetailMyOrderCell>(cellAt(table, 0, 1));
    ASSERT_TRUE(mine);
    mine->tapAvatar();
    mine->tapUserName();
    auto row = std::dynamic_pointer_cast<OVEsportGuessListLittleCell>(cellAt(table, 0, 2));
    ASSERT_TRUE(row);
    row->tapUserName();
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the own row and the names open nothing";
    row->tapAvatar();
    // The stack grows on the navigation controller of the embedding screen, which the page reaches
    // through its parents.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

}  // namespace
