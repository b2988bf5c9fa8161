// The ranking rows, the player's stake rows and the two bet-detail pages
// that show them: my stakes and the rich list with the player's own row.
#include <string>
#include <vector>

#include "BetInfoTestSupport.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessCell.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessHeader.h"
#include "esports/betinfo/OVEsportBetDetailMyRecordNewVC.h"
#include "esports/betinfo/OVEsportBetIncomeListVC.h"
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportGuessListLittleCell.h"
#include "esports/betinfo/OVEsportGuessListSectionCell.h"
#include "esports/guessrecord/OVEsportGuessListSectionView.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

using namespace betinfotest;

namespace {

// An empty name for a view without a picture lets the tests check for "no picture" without
// touching a null image.
std::string imageNameOf(const UIImageView& view) { return view.image() ? view.image()->name() : std::string(); }


// Covers one stake's row: earnings are the stake times the odds, and the bet's state and the
// option's mark decide what is shown and in which colour.
TEST_F(BetInfoCellsTest, StakeRowShowsAmountEarningsAndColoursByStateAndOutcome) {
    struct Case {
        const char* what;
        float odds;
        // A cost of 0 marks a stake paid with coupons. The other costs used here, 1 and 5, lead to
        // the second icon and amount colour.
        std::int64_t money, cost, status;
        bool correct;
        const char* earnings;
        const char* earningsColor;
        const char* amountColor;
        const char* icon;
        CGSize iconSize;
    };
    // Odds are cut to hundredths before multiplying: 1.234 becomes 1.23, so 1000 gives 1230 and
    // not 1234. The product is then rounded down, 2.5 × 3 = 7.5 to 7. As a float, 1.15 lies
    // slightly below its decimal value, so plain truncation of 100 × 1.15 would give 114 where 115
    // is expected. A lost stake drops to 0 only in state 3; in state 2 it is already green but
    // still shows 185.
    const Case cases[] = {
        {"open, coupons", 1.85f, 100, 0, -1, false, "185", "d82a0f", "36a6fa", "match_guess_support_money", {30, 16}},
        {"rounded down", 2.5f, 3, 1, -1, false, "7", "d82a0f", "ef7000", "match_guess_hun_bi", {19, 18}},
        {"hundredths first", 1.234f, 1000, 1, -1, false, "1230", "d82a0f", "ef7000", "match_guess_hun_bi", {19, 18}},
        {"1.15 on 100", 1.15f, 100, 0, -1, false, "115", "d82a0f", "36a6fa", "match_guess_support_money", {30, 16}},
        {"ended, lost", 1.85f, 100, 0, 3, false, "0", "4ba255", "36a6fa", "match_guess_support_money", {30, 16}},
        {"ended, won", 1.85f, 100, 0, 3, true, "185", "d82a0f", "36a6fa", "match_guess_support_money", {30, 16}},
        {"settling, lost", 1.85f, 100, 0, 2, false, "185", "4ba255", "36a6fa", "match_guess_support_money", {30, 16}},
        {"cancelled", 1.85f, 100, 5, 4, false, "185", "d82a0f", "ef7000", "match_guess_hun_bi", {19, 18}},
    };
    // One reused row for all cases: the icon size follows the currency.
    auto cell = New<OVEsportBetDetailMyGuessCell>(UITableViewCellStyle::Default, "row");
    // The row needs a real size before layout, because the frame of the icon is checked as well.
    cell->setFrame({0, 0, 375, OVEsportBetDetailMyGuessCell::getHeight()});
    for (const Case& c : cases) {
        auto option = makeOption("o1", "左方胜", c.odds, c.correct);
        cell->setOrder(makeOrder(option, c.money, c.cost, c.odds), makeBet(c.status));
        // Filling the row may change the currency, and the icon's frame is read only after this
        // layout.
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->label3()->text(), c.earnings) << c.what;
        EXPECT_EQ(colorOf(*cell->label3()), c.earningsColor) << c.what;
        EXPECT_EQ(cell->moneyLabel()->text(), "x" + std::to_string(c.money)) << c.what;
        EXPECT_EQ(colorOf(*cell->moneyLabel()), c.amountColor) << c.what;
        // The icon's name is searched for and not compared whole, so a suffix in the picture's
        // name does not matter.
        EXPECT_NE(imageNameOf(*cell->tipImg()).find(c.icon), std::string::npos) << c.what;
        EXPECT_EQ(cell->tipImg()->frame().size.width, c.iconSize.width) << c.what;
        EXPECT_EQ(cell->tipImg()->frame().size.height, c.iconSize.height) << c.what;
    }
}

// The option's title wins, then the name of its team. With neither, the separator and the odds
// remain, which is why the last text starts with a space.
TEST_F(BetInfoCellsTest, StakeRowNamesTheOptionByTitleThenTeam) {
    struct Case {
        const char* title;
        const char* team;
        const char* shown;
    };
    const Case cases[] = {
        {"左方胜", nullptr, "左方胜 | 1.85"},
        {"", "霜刃", "霜刃 | 1.85"},
        {"", nullptr, " | 1.85"},
    };
    auto cell = New<OVEsportBetDetailMyGuessCell>(UITableViewCellStyle::Default, "row");
    for (const Case& c : cases) {
        auto option = makeOption("o1", c.title, 1.85f);
        // Without a team name the option's team is left unset, so the row also has to cope with an
        // option that has none.
        if (c.team) option->team = makeTeam("t1", c.team);
        cell->setOrder(makeOrder(option, 100, 0, 1.85f), makeBet(-1));
        EXPECT_EQ(cell->label1()->text(), c.shown);
    }
}

// The player is found among the ranks by the signed-in uid, 42. Listed, the row shows place and
// earnings from that entry; not listed, it works the earnings out from the orders.
TEST_F(BetInfoCellsTest, OwnRowShowsThePlaceWhenRankedElseTheWorkedOutEarnings) {
    signInCommunity(42, "青锋");
    const std::vector<Ref<OVEsportEarnestRanksModel>> ranks = {
        makeRank(7, "江晚吟", "900"), makeRank(8, "顾北辰", "600"), makeRank(9, "沈星遥", "300"),
        makeRank(42, "青锋", "120")};
    auto cell = New<OVEsportGuessDetailMyOrderCell>(UITableViewCellStyle::Default, "own");
    // A medal is put on the row beforehand so that the check below proves setMyData takes it away.
    cell->setRankImageViewWithImage(UIImage::imageNamed("charm_rank_1.png"));
    // With no orders passed, the 120 can come only from the ranking entry.
    cell->setMyData({}, ranks);
    EXPECT_EQ(cell->rank()->text(), "4");
    EXPECT_EQ(cell->name()->text(), "青锋");
    EXPECT_EQ(cell->income()->text(), "120");
    EXPECT_FALSE(cell->rankImageView()->image()) << "no medal on the own row";

    struct Case {
        const char* what;
        bool withBet;
        bool correct;
        const char* income;
        const char* color;
        // Cases that name no status are about an ended bet.
        std::int64_t status = 3;
    };
    // Two zeros look alike but differ in colour: green stands for an ended bet that brought
    // nothing, orange for a bet that is not settled and so counts neither way.
    const Case cases[] = {
        // 1.85 × 100 won and 2.5 × 3 lost: 185 - 7.5 = 177.5, shown as 177.
        {"bet options decide", true, true, "177", "ee901c"},
        {"ended, nothing won", true, false, "0", "4ba255"},
        // The history lists orders without their bet: the option's own mark counts.
        {"orders without their bet", false, true, "177", "ee901c"},
        // Orders of a bet not settled yet count nothing, not a loss.
        {"open bet", true, false, "0", "ee901c", -1},
        {"settling bet", true, false, "0", "ee901c", 2},
        {"cancelled bet", true, false, "0", "ee901c", 4},
    };
    for (const Case& c : cases) {
        auto won = makeOption("o1", "左方胜", 1.85f, c.correct);
        auto lost = makeOption("o2", "右方胜", 2.5f, false);
        auto bet = makeBet(c.status);
        // The bet gets option objects of its own that share just the ids with those of the orders,
        // so the two cannot be matched by pointer.
        bet->betOptions = {makeOption("o1", "左方胜", 1.85f, c.correct), makeOption("o2", "右方胜", 2.5f, false)};
        auto first = makeOrder(won, 100, 0, 1.85f);
        auto second = makeOrder(lost, 3, 1, 2.5f);
        // Without this assignment both orders have no bet, and only the mark on their own option
        // can tell won from lost.
        if (c.withBet) first->bet = second->bet = bet;
        // The one ranking entry belongs to uid 7, so the player counts as unranked. The reused row
        // must also replace the "4" from the first fill.
        cell->setMyData({first, second}, {makeRank(7, "江晚吟", "900")});
        EXPECT_EQ(cell->rank()->text(), "未上榜") << c.what;
        EXPECT_EQ(cell->name()->text(), "青锋") << c.what;
        EXPECT_EQ(cell->income()->text(), c.income) << c.what;
        EXPECT_EQ(colorOf(*cell->income()), c.color) << c.what;
    }

    // Here the total comes ready-made from the history record. A negative one is shown as 0 in
    // green, so -50 reads "0", while 120 is shown as it is in orange.
    for (const auto& [total, text, color] : std::vector<std::tuple<std::int64_t, std::string, std::string>>{
             {-50, "0", "4ba255"}, {120, "120", "ee901c"}}) {
        auto record = New<OVEsportMyBetHistoryModelDataRsp>();
        record->totalEarn = total;
        cell->setMySepecialOrder(record, {});
        EXPECT_EQ(cell->income()->text(), text);
        EXPECT_EQ(colorOf(*cell->income()), color);
    }
}

// Rows are one heading, the player's own row if there are orders, and one per entry: 1 + 2 = 3 and
// 1 + 1 + 5 = 7. Without entries the table has no section at all, even if the player has orders.
TEST_F(BetInfoCellsTest, RichListRowsFollowEntriesAndOrders) {
    signInCommunity(42, "青锋");
    struct Case {
        const char* what;
        int entries;
        bool orders;
        std::vector<std::int64_t> rows;
    };
    const Case cases[] = {
        {"two entries, no orders", 2, false, {3}},
        {"five entries and orders", 5, true, {7}},
        {"orders, no entries", 0, true, {}},
        {"nothing", 0, false, {}},
    };
    for (const Case& c : cases) {
        auto page = New<OVEsportBetIncomeListVC>();
        page->setIsNeedInset(true);
        show(page);
        std::vector<Ref<OVEsportEarnestRanksModel>> ranks;
        // Uids start at 100, so the signed-in player 42 is not among them and the own row has to
        // say that the player is unranked.
        for (int i = 0; i < c.entries; ++i) ranks.push_back(makeRank(100 + i, "玩家" + std::to_string(i), "50"));
        page->setRanks(ranks);
        if (c.orders) page->setMyOrders({makeOrder(makeOption("o1", "左方胜", 1.85f), 100, 0, 1.85f)});
        page->setBetModel(makeBet(3));
        // The page is already on screen when its data is set, so the rows are counted only after
        // this call, which follows the setters.
        page->refreshData();
        EXPECT_EQ(rowCounts(*page->tableView()), c.rows) << c.what;
        // Checked in both directions: the empty view is there without entries and gone with them.
        EXPECT_EQ(page->tableView()->backgroundView() == page->noneDataView(), c.entries == 0) << c.what;
        if (c.entries == 0) {
            EXPECT_EQ(page->noneDataView()->tip1()->text(), "暂无土豪榜~");
            continue;
        }
        auto titles = std::dynamic_pointer_cast<OVEsportGuessListSectionCell>(cellAt(*page->tableView(), 0, 0));
        ASSERT_TRUE(titles);
        EXPECT_EQ(titles->sectionView()->income()->text(), "本场收益");
        // Row 0 is the heading, and the own row, if present, pushes the entries down by one.
        const int first = c.orders ? 2 : 1;
        if (c.orders) {
            auto own = std::dynamic_pointer_cast<OVEsportGuessDetailMyOrderCell>(cellAt(*page->tableView(), 0, 1));
            ASSERT_TRUE(own) << c.what;
            EXPECT_EQ(own->rank()->text(), "未上榜");
        }
        for (int i = 0; i < c.entries; ++i) {
            auto row = std::dynamic_pointer_cast<OVEsportGuessListLittleCell>(cellAt(*page->tableView(), 0, first + i));
            ASSERT_TRUE(row) << c.what << " " << i;
            // The place is counted from the order of the list, starting at 1, and is written on
            // the medal rows too.
            EXPECT_EQ(row->rank()->text(), std::to_string(i + 1));
            const std::string medal = imageNameOf(*row->rankImageView());
            // Places 1 to 3 carry the picture of their number; from the fourth on there must be
            // none. Each row is scrolled into view first, so a recycled row that kept its old
            // medal would fail here.
            if (i < 3) {
                EXPECT_NE(medal.find("charm_rank_" + std::to_string(i + 1)), std::string::npos) << c.what << " " << i;
            } else {
                EXPECT_EQ(medal, "") << c.what << " " << i;
            }
        }
    }
}

// Nobody is signed in and no orders are set, so the first entry sits right below the heading, at
// row 1.
TEST_F(BetInfoCellsTest, RichListAvatarOpensThatUsersHome) {
    auto page = New<OVEsportBetIncomeListVC>();
    show(page);
    page->setRanks({makeRank(71001, "江晚吟", "900")});
    page->refreshData();
    auto row = std::dynamic_pointer_cast<OVEsportGuessListLittleCell>(cellAt(*page->tableView(), 0, 1));
    ASSERT_TRUE(row);
    // Called first, while the stack still holds just the list, so a page opened by the name would
    // be noticed before the avatar opens one.
    row->tapUserName();
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the name opens nothing here";
    row->tapAvatar();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

// Rows are the header plus one per order, so two orders make three rows. The empty page keeps one
// section with no rows, {0}, unlike the rich list, which then has none.
TEST_F(BetInfoCellsTest, MyStakesShowOnlyForAStartedBetWithOrders) {
    struct Case {
        const char* what;
        std::int64_t status;
        int orders;
        std::vector<std::int64_t> rows;
        // The header's third title, or null where the empty view is expected instead of rows.
        const char* third;
    };
    // Status 0 hides the stakes even though two orders exist. Only the ended bet, status 3, speaks
    // of earnings; open and settling ones speak of expected earnings.
    const Case cases[] = {
        {"not started", 0, 2, {0}, nullptr},
        {"no orders", -1, 0, {0}, nullptr},
        {"ended", 3, 2, {3}, "收益"},
        {"open", -1, 1, {2}, "预估收益"},
        {"settling", 2, 1, {2}, "预估收益"},
    };
    for (const Case& c : cases) {
        // A new page for each case, so rows or an empty view from the case before cannot hide a
        // mistake.
        auto page = New<OVEsportBetDetailMyRecordNewVC>();
        show(page);
        std::vector<Ref<OVEsportOrderModel>> orders;
        for (int i = 0; i < c.orders; ++i) orders.push_back(makeOrder(makeOption("o1", "左方胜", 1.85f), 100, 0, 1.85f));
        page->setOrders(orders);
        page->setBetModel(makeBet(c.status));
        page->reloadData();
        EXPECT_EQ(rowCounts(*page->tableView()), c.rows) << c.what;
        // The empty view is expected exactly where the case has no third title.
        EXPECT_EQ(page->tableView()->backgroundView() == page->noneDataView(), c.third == nullptr) << c.what;
        if (!c.third) {
            EXPECT_EQ(page->noneDataView()->tip1()->text(), "本场您尚未支持任何战队哟~");
            continue;
        }
        // Row 0 is the header and the stakes start at row 1; the casts also prove that each of
        // these two rows has the right class.
        auto header = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessHeader>(cellAt(*page->tableView(), 0, 0));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->label3()->text(), c.third) << c.what;
        EXPECT_TRUE(std::dynamic_pointer_cast<OVEsportBetDetailMyGuessCell>(cellAt(*page->tableView(), 0, 1)));
    }
}

}  // namespace
