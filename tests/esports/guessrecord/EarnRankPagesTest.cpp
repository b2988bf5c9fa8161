// The two-page ranking by rate of return and total earnings against a
// loopback stand-in of the esports endpoint: the own figures from the list
// or the player's own, medals and badges, the percent texts, failures that
// keep what is shown, and the share of the current page.
#include <string>
#include <vector>

#include "../betinfo/BetInfoTestSupport.h"
#include "core/RunLoop.h"
#include "esports/guessrecord/OVEsportGuessListHeaderView.h"
#include "esports/guessrecord/OVEsportGuessListSectionView.h"
#include "esports/guessrecord/OVEsportGuessRankMainVC.h"
#include "esports/guessrecord/OVEsportGuessRateListCell.h"
#include "esports/guessrecord/OVEsportGuessRateListHeaderView.h"
#include "esports/guessrecord/OVEsportGuessRateListSectionView.h"
#include "esports/guessrecord/OVEsportGuessTotalListVC.h"
#include "esports/guessrecord/OVEsportGuessTotalRateListVC.h"
#include "esports/betinfo/OVEsportGuessListCell.h"
#include "esports/model/OVEsportUserModel.h"
#include "share/OVShareImgUtil.h"
#include "support/TestEnvironment.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using namespace betinfotest;

namespace {

// The order of the pairs is the ranking: a pair's index plus one is its place. earn stays a string
// because the rows are expected to show it as sent, "12.5" included. No pairs give an empty array,
// not null, so the reply still counts as a good ranking that nobody is in.
Value earnReply(const std::vector<std::pair<std::int64_t, std::string>>& rows) {
    Value list = Value::array();
    for (const auto& [uid, earn] : rows) {
        list.push_back({{"user", {{"uid", uid}, {"name", "玩家" + std::to_string(uid)}, {"avatar", ""}}},
                        {"earn", earn}});
    }
    return {{"data", {{"earnestRanks", list}}}};
}

// Only the rate varies between entries. rateOfBingo and betTimes are the same in every entry, so
// the page test can expect "50.0%" and "12" in each row whatever the case.
Value rateReply(const std::vector<std::pair<std::int64_t, std::string>>& rows) {
    Value list = Value::array();
    for (const auto& [uid, rate] : rows) {
        list.push_back({{"user", {{"uid", uid}, {"name", "玩家" + std::to_string(uid)}, {"avatar", ""}}},
                        {"rateOfReturn", rate},
                        {"rateOfBingo", "0.5"},
                        {"betTimes", 12}});
    }
    return {{"data", {{"rateOfReturnRanks", list}}}};
}

// The two figures are what a header falls back to when the list lacks this uid. The rate used
// below, -0.125, is exact in a float, so its text "-12.5%" does not depend on rounding.
Ref<OVEsportUserModel> player(std::int64_t uid, std::int64_t earning, float rateOfReturn) {
    auto user = New<OVEsportUserModel>();
    user->uid = uid;
    user->name = "青锋";
    user->earning = earning;
    user->rateOfReturn = rateOfReturn;
    return user;
}

class EarnRankPagesTest : public BetInfoCellsTest {
protected:
    void SetUp() override {
        BetInfoCellsTest::SetUp();
        server = std::make_unique<GraphQLStandIn>();
        server->use();
    }
    void TearDown() override {
        BetInfoCellsTest::TearDown();
        server.reset();
    }
    // Serves both ranking pages. The player is set before the page is shown, because the load
    // starts on showing and the header needs the player's own figures when the list lacks them. It
    // does not settle, so a caller can also look at the page while the reply is still held back.
    template <class Page>
    Ref<Page> showPage(const Ref<OVEsportUserModel>& user) {
        auto page = New<Page>();
        page->setUser(user);
        show(page);
        return page;
    }
    // Made anew for each test, so the requests it has recorded start at none and can be counted
    // exactly.
    std::unique_ptr<GraphQLStandIn> server;
};


TEST_F(EarnRankPagesTest, EarningsHeaderShowsTheListsPlaceOrThePlayersOwnEarnings) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::int64_t, std::string>> rows;
        std::string top;
        std::string bottom;
    };
    // The player is uid 42 with earnings of 35. In "third" the entry at index 2 gives "3 名" and
    // its own 800. In "absent" and "empty list" there is no entry to read, so the header shows the
    // player's 35 and the text for no place.
    const std::vector<Case> cases = {
        {"first", {{42, "1200"}, {7, "800"}}, "1200 魂币", "1 名"},
        {"third", {{7, "900"}, {8, "850"}, {42, "800"}}, "800 魂币", "3 名"},
        {"absent", {{7, "900"}}, "35 魂币", "暂无排名"},
        {"empty list", {}, "35 魂币", "暂无排名"},
    };
    for (const auto& c : cases) {
        // Replaced before the next page is made, as that page asks for the ranking as soon as it
        // is shown.
        server->setReply("earnestRanks", earnReply(c.rows));
        auto page = showPage<OVEsportGuessTotalListVC>(player(42, 35, 0));
        ASSERT_TRUE(testenv::settle()) << c.what;
        EXPECT_EQ(page->headerView()->topText()->text(), c.top) << c.what;
        EXPECT_EQ(page->headerView()->bottomText()->text(), c.bottom) << c.what;
        // One section is expected, with a row per entry. For the empty list that is {0}: this page
        // adds no placeholder row, unlike the league rankings, which show one.
        EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{static_cast<std::int64_t>(c.rows.size())})
            << c.what;
    }
    // The recorded requests add up over the loop, so four cases must leave four. A page that
    // loaded twice on being shown would raise the count.
    EXPECT_EQ(server->documents("earnestRanks").size(), cases.size()) << "one load per page shown";
}

TEST_F(EarnRankPagesTest, BeforeTheFirstReplyTheEarningsHeaderShowsNothingEarned) {
    // The reply is held back and nothing settles before the checks, so the header is read in the
    // state it has between showing and the first reply.
    server->hold("earnestRanks");
    auto page = showPage<OVEsportGuessTotalListVC>(player(42, 35, 0));
    // Zero, not the player's own 35: those earnings come in only once a reply has arrived without
    // the player. The place text differs as well, so a header still waiting can be told from one
    // whose player has no rank.
    EXPECT_EQ(page->headerView()->topText()->text(), "0 魂币");
    EXPECT_EQ(page->headerView()->bottomText()->text(), "未上榜");
    EXPECT_EQ(page->headerView()->frame().height(), 75);
    server->release();
}

TEST_F(EarnRankPagesTest, EarningsRowsShowTheEntryAsSentWithMedalsForTheFirstThree) {
    // Four entries are one more than there are medals. The last one has a decimal, which would
    // show if the page parsed the text and formatted it again.
    server->setReply("earnestRanks", earnReply({{1, "900"}, {2, "800"}, {3, "700"}, {4, "12.5"}}));
    auto page = showPage<OVEsportGuessTotalListVC>(player(42, 0, 0));
    ASSERT_TRUE(testenv::settle());
    for (std::int64_t row = 0; row < 4; ++row) {
        // The cast gives null for a cell of another class, and the assertion then ends the test
        // before the cell is used.
        auto cell = std::dynamic_pointer_cast<OVEsportGuessListCell>(cellAt(*page->tableView(), 0, row));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->name()->text(), "玩家" + std::to_string(row + 1));
        // Rows count from zero: 0, 1 and 2 show a medal, and at row 3 the image must be hidden.
        EXPECT_EQ(cell->rankImageView()->isHidden(), row >= 3) << row;
    }
    auto fourth = std::dynamic_pointer_cast<OVEsportGuessListCell>(cellAt(*page->tableView(), 0, 3));
    EXPECT_EQ(fourth->income()->text(), "12.5");
    // The number is the row plus one, so row 3 reads "4".
    EXPECT_EQ(fourth->rank()->text(), "4");
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath(NSIndexPath(0, 0)).height(), 60);
    // The page is asked directly, in its role as the table's delegate, so the check does not
    // depend on which header views the table has on screen.
    auto section = std::dynamic_pointer_cast<OVEsportGuessListSectionView>(
        page->tableViewViewForHeaderInSection(*page->tableView(), 0));
    ASSERT_TRUE(section);
    EXPECT_EQ(section->income()->text(), "赛事竞猜总收益");
}

TEST_F(EarnRankPagesTest, RateTextsAsPercentWithOneDecimal) {
    // A rate is multiplied by 100 and cut to one decimal place: 0.1234 is 12.34 and shows as
    // "12.3%". The whole text has to be a finite number. Trailing letters, a leading space, "nan"
    // and 1e400, which is beyond a double's range, all give "0.0%", as the empty text does.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "0.0%"}, {"1", "100.0%"}, {"0.1234", "12.3%"}, {"-0.25", "-25.0%"},
        {"不是数字", "0.0%"}, {"", "0.0%"}, {"nan", "0.0%"}, {"1e400", "0.0%"},
        {"0.5abc", "0.0%"}, {" 0.5", "0.0%"}};
    for (const auto& [text, shown] : cases) EXPECT_EQ(OVEsportGuessRateListCell::percentText(text), shown) << text;
}

TEST_F(EarnRankPagesTest, RatePageMedalsBadgesColumnsAndOwnRate) {
    struct Case {
        std::vector<std::pair<std::int64_t, std::string>> rows;
        std::vector<bool> medals;
        std::string top;
        std::string bottom;
    };
    // In the first case uid 42 is second, so the list's 0.5 wins over the player's own -0.125 and
    // the header reads "50.0%". In the second case 42 is absent, so -0.125 * 100 gives "-12.5%"
    // and no place. Its fourth row is the one without a medal.
    const std::vector<Case> cases = {
        {{{1, "0.9"}, {42, "0.5"}}, {true, true}, "50.0%", "2 名"},
        {{{1, "0.9"}, {2, "0.8"}, {3, "0.7"}, {4, "0.1234"}}, {true, true, true, false}, "-12.5%", "暂无排名"},
    };
    for (const auto& c : cases) {
        server->setReply("rateOfReturnRanks", rateReply(c.rows));
        auto page = showPage<OVEsportGuessTotalRateListVC>(player(42, 0, -0.125f));
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(page->headerView()->topText()->text(), c.top);
        EXPECT_EQ(page->headerView()->bottomText()->text(), c.bottom);
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            auto cell = std::dynamic_pointer_cast<OVEsportGuessRateListCell>(
                cellAt(*page->tableView(), 0, static_cast<std::int64_t>(row)));
            ASSERT_TRUE(cell);
            // Medal and number exclude each other: the same flag must be true for a visible medal
            // and for a hidden number, so a row shows exactly one of them.
            EXPECT_EQ(!cell->rankImageView()->isHidden(), c.medals[row]) << row;
            EXPECT_EQ(cell->rank()->isHidden(), c.medals[row]) << row;
            EXPECT_EQ(cell->count()->text(), "12");
            EXPECT_EQ(cell->guessRate()->text(), "50.0%");
            // The expected text comes from the function that has its own table of cases above, so
            // this line only checks that the row passes on its own entry's rate.
            EXPECT_EQ(cell->incomeRate()->text(), OVEsportGuessRateListCell::percentText(c.rows[row].second));
            // Three 60-point columns from the right edge, 5 apart.
            EXPECT_EQ(cell->incomeRate()->frame().maxX(), cell->bounds().width() - 10);
            // With 60-point columns in a cell 320 wide, incomeRate runs from 250 to 310 and
            // guessRate from 185 to 245, which leaves the 5 points between them.
            EXPECT_EQ(cell->guessRate()->frame().maxX(), cell->incomeRate()->frame().minX() - 5);
            EXPECT_EQ(cell->count()->frame().width(), 60);
            // The name gives way to the columns: it must end at least 2 points before the first of
            // them, or a long name would run into the count.
            EXPECT_LE(cell->name()->frame().maxX(), cell->count()->frame().minX() - 2);
        }
    }
    EXPECT_EQ(OVEsportGuessRateListCell::getHeight(), 55);
}

TEST_F(EarnRankPagesTest, FailuresAndErrorRepliesKeepTheListAndHeader) {
    // The player is first here, so "1 名" and two rows are the state that each failed load below
    // must leave as it is.
    server->setReply("earnestRanks", earnReply({{42, "500"}, {7, "100"}}));
    auto page = showPage<OVEsportGuessTotalListVC>(player(42, 0, 0));
    ASSERT_TRUE(testenv::settle());
    ASSERT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{2});

    // The error reply carries an empty list on purpose: a page that read the list without looking
    // at the error would drop to zero rows. The second reply has no list to read, as its data is
    // null.
    const std::vector<std::pair<const char*, Value>> replies = {
        {"server error", Value{{"error", 3}, {"data", {{"earnestRanks", Value::array()}}}}},
        {"no data", Value{{"data", nullptr}}},
    };
    for (const auto& [what, reply] : replies) {
        server->setReply("earnestRanks", reply);
        // Loads again on the page already shown. A new page would have no earlier rows or place to
        // keep.
        page->loadEarningsInfo(true);
        ASSERT_TRUE(testenv::settle()) << what;
        EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{2}) << what;
        EXPECT_EQ(page->headerView()->bottomText()->text(), "1 名") << what;
    }
    // An unanswerable request: the HTTP stand-in answers 500.
    server->setReply("earnestRanks", Value());
    GraphQLStandIn broken;
    broken.use();
    page->loadEarningsInfo(true);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{2});
    UITestDriver driver;
    // This failure must also be told to the player, so the message is looked for on the screen and
    // not in the page's fields.
    EXPECT_TRUE(driver.findByText("请求失败"));
    // The refresh has to end on failure too, otherwise the page would go on showing that it is
    // loading.
    EXPECT_FALSE(page->isRefreshing());
}

TEST_F(EarnRankPagesTest, ATapOnAnAvatarOpensThatPlayersHome) {
    server->setReply("rateOfReturnRanks", rateReply({{71001, "0.3"}}));
    auto page = showPage<OVEsportGuessTotalRateListVC>(player(42, 0, 0));
    ASSERT_TRUE(testenv::settle());
    auto cell = std::dynamic_pointer_cast<OVEsportGuessRateListCell>(cellAt(*page->tableView(), 0, 0));
    ASSERT_TRUE(cell);
    // Taken before the tap, so the check does not depend on how many controllers the fixture has
    // already put on the stack.
    const auto before = navigation->viewControllers().size();
    cell->tapAvatar();
    // Gives the push half a second of run-loop time to finish before the stack is counted.
    RunLoop::main().advance(0.5);
    EXPECT_EQ(navigation->viewControllers().size(), before + 1);
}

TEST_F(EarnRankPagesTest, ContainerOrdersThePagesAndSharesTheCurrentOne) {
    // Thirty entries make the table much taller than the screen, which the check on the shared
    // picture needs. The earnings fall by 10 from 3000 to 2710, so the list is in ranking order.
    std::vector<std::pair<std::int64_t, std::string>> many;
    for (int i = 0; i < 30; ++i) many.emplace_back(100 + i, std::to_string(3000 - i * 10));
    // Both replies are needed before the container is shown, as each of its two pages loads its
    // own ranking.
    server->setReply("earnestRanks", earnReply(many));
    server->setReply("rateOfReturnRanks", rateReply({{1, "0.5"}}));
    auto screen = New<OVEsportGuessRankMainVC>(player(42, 0, 0));
    show(screen);
    ASSERT_TRUE(testenv::settle());
    ASSERT_EQ(screen->controllers().size(), 2u);
    EXPECT_EQ(screen->ratePage()->segmentTitle(), "收益率排行");
    EXPECT_EQ(screen->earningsPage()->segmentTitle(), "总收益排行");
    // The container hands its own user object to the page: the two references must be equal, not
    // just describe the same player.
    EXPECT_EQ(screen->earningsPage()->user(), screen->user());
    EXPECT_EQ(screen->segmentHeight(), 30);
    // The share text follows the current page. Before any choice that is the first one, the rate
    // page.
    EXPECT_EQ(screen->shareContent(), "收益率排行");
    for (const auto& page : screen->controllers()) {
        const auto table = OVSegmentPageViewController::scrollViewInPageController(page);
        ASSERT_TRUE(table);
        // With an inset of 30 the table has to rest at offset -30 for its first line to begin just
        // below the bar. At offset 0 the first 30 points would lie under it.
        EXPECT_EQ(table->contentOffset().y, -table->contentInset().top) << "the own figures are not under the bar";
        EXPECT_EQ(table->contentInset().top, 30);
    }

    screen->segmentControl()->setSelectedSegmentIndex(1);
    // Called by hand after the index is set, so the change of page does not rest on the control
    // sending an event for a selection made in code.
    screen->segmentControlDidChangedValue();
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(screen->shareContent(), "总收益排行");
    // Every row of the current page, not only those on screen.
    const auto& table = *screen->earningsPage()->tableView();
    // Thirty rows of 60 alone make 1800, and the section's header comes on top. The height
    // therefore covers the whole list, not only its visible part.
    EXPECT_GT(table.contentSize().height, 30 * 60);

    // The share panel is a shared object. Without the reset, a title left by an earlier share
    // could make the check at 1.4 seconds fail.
    OVShareImgUtil::resetForTesting();
    screen->shareEsportList();
    RunLoop::main().advance(1.4);
    EXPECT_EQ(OVShareImgUtil::sharedInstance()->shareTitle(), "") << "the panel waits 1.5 s";
    // This last tenth brings the time to 1.5 seconds, the moment the panel opens. Together with
    // the empty title before it, it pins the delay from both sides.
    RunLoop::main().advance(0.1);
    ASSERT_TRUE(testenv::settle());
    const auto panel = OVShareImgUtil::sharedInstance();
    EXPECT_EQ(panel->shareTitle(), "赛事竞猜");
    EXPECT_EQ(panel->shareContent(), "总收益排行");
    EXPECT_EQ(panel->shareIdentifierType(), 3);
    // The container presents the panel, not the page inside it whose table is pictured.
    EXPECT_EQ(panel->presentedController(), screen);
    ASSERT_TRUE(panel->shareImage());
    // The picture must be at least as tall as the table's full content, so rows below the screen
    // are drawn too. One point is allowed for rounding.
    EXPECT_GE(panel->shareImage()->size().height, table.contentSize().height - 1);
}

TEST_F(EarnRankPagesTest, TheEarningsPagesOwnShareNamesTheWholeRanking) {
    server->setReply("earnestRanks", earnReply({{1, "900"}}));
    auto page = showPage<OVEsportGuessTotalListVC>(player(42, 0, 0));
    ASSERT_TRUE(testenv::settle());
    OVShareImgUtil::resetForTesting();
    // Shared from the page on its own, outside the container. The text and the identifier type
    // therefore differ from the container's share, which names the current page and uses 3.
    page->shareEsportList();
    RunLoop::main().advance(1.5);
    ASSERT_TRUE(testenv::settle());
    const auto panel = OVShareImgUtil::sharedInstance();
    EXPECT_EQ(panel->shareContent(), "竞猜排行榜");
    EXPECT_EQ(panel->shareIdentifierType(), 2);
}

}  // namespace
