// The guess rankings against a loopback stand-in of the esports endpoint:
// league titles, which league each page asks, the rows and the player's own
// row, the events, and the shared picture of the whole ranking.
#include <string>
#include <vector>

#include "../betinfo/BetInfoTestSupport.h"
#include "container/OVSegmentPageViewController.h"
#include "core/RunLoop.h"
#include "esports/guessrecord/OVEsportGuessListNewCell.h"
#include "esports/guessrecord/OVEsportGuessRankMainVC.h"
#include "esports/guessrecord/OVEsportGuessRankMainNewVC.h"
#include "esports/guessrecord/OVEsportGuessRateListHeaderView.h"
#include "esports/guessrecord/OVEsportGuessRankKind.h"
#include "esports/guessrecord/OVEsportGuessTotalListNewVC.h"
#include "esports/model/OVEsportAllTypeRanksModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "support/PixelProbe.h"
#include "support/TestEnvironment.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "widgets/OVNoneDataCell.h"

using namespace betinfotest;

namespace {

// Ids and names count from 1, so the first league is g1. The page tests look for that id in the
// requests.
Value gamesReply(int count) {
    Value games = Value::array();
    for (int i = 0; i < count; ++i) {
        games.push_back({{"id", "g" + std::to_string(i + 1)}, {"name", "联赛" + std::to_string(i + 1)}});
    }
    return {{"data", {{"games", games}}}};
}

// Every row differs in betTimes, which falls from 30, and in rateOfReturn, which rises by 0.25.
// The rest is equal, so a header can be checked against 1200.5 whichever row it reads. With thirty
// players betTimes still ends at 1.
Value rankReply(std::vector<std::int64_t> uids) {
    Value rows = Value::array();
    for (std::size_t i = 0; i < uids.size(); ++i) {
        rows.push_back({{"user", {{"uid", uids[i]}, {"name", "玩家" + std::to_string(uids[i])}, {"avatar", ""}}},
                        {"betTimes", 30 - static_cast<int>(i)},
                        {"bingoTimes", 10},
                        {"bingoRate", 0.5},
                        {"earning", 1200.5},
                        {"spending", 800},
                        {"rateOfReturn", 0.25 * static_cast<double>(i + 1)}});
    }
    return {{"data", {{"rateDateForGame", rows}}}};
}

class RankingsTest : public BetInfoCellsTest {
protected:
    void SetUp() override {
        BetInfoCellsTest::SetUp();
        // In use before a screen is shown, since showing it sends the league request and then the
        // rankings.
        server = std::make_unique<GraphQLStandIn>();
        server->use();
    }
    void TearDown() override {
        BetInfoCellsTest::TearDown();
        server.reset();
    }
    std::unique_ptr<GraphQLStandIn> server;
};


TEST_F(RankingsTest, ValueTextsPerKind) {
    auto entry = New<OVEsportAllTypeRanksModel>();
    entry->betTimes = 12;
    entry->bingoTimes = 5;
    entry->bingoRate = 1.3f;
    entry->earning = 12345678;
    entry->spending = 1500.5f;
    entry->rateOfReturn = 1.3f;
    // Kinds 2 and 5 both get 1.3, but only the first is capped, at 100.00%, while the rate of
    // return may pass it and reads 130.00%. The earning has eight digits and is shown in exponent
    // form with seven significant ones. A kind outside 0 to 5 gives an empty text.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "12"}, {1, "5"}, {2, "100.00%"}, {3, "1.234568e+07"}, {4, "1500.5"}, {5, "130.00%"}, {6, ""}};
    for (const auto& [kind, text] : cases) EXPECT_EQ(OVEsportGuessRankKind::valueText(entry.get(), kind), text) << kind;
    // A missing entry gives two dashes, which sets it apart from the empty text of an unknown
    // kind.
    EXPECT_EQ(OVEsportGuessRankKind::valueText(nullptr, 3), "--");
    EXPECT_EQ(OVEsportGuessTotalListNewVC::rankTitle(5), "收益率排行");
    EXPECT_EQ(OVEsportGuessRateListHeaderView::getDescForType(4), "");
    // Type 4 has no description, so its header takes no height, while type 5 has one and needs
    // room. A height left over for an empty text would show as a gap.
    EXPECT_EQ(OVEsportGuessRateListHeaderView::getHeightWithType(4), 0);
    EXPECT_GT(OVEsportGuessRateListHeaderView::getHeightWithType(5), 0);
}

TEST_F(RankingsTest, SixLeaguesGiveFiveTitlesAndAllAndEachPageAsksItsLeague) {
    // Signed in before the screen is shown, because the pages ask for the player's own entry only
    // when there is a player.
    signInCommunity(42, "青锋");
    // Six leagues are one more than the menu takes: the sixth gets no title of its own and is
    // reached only through the one for all leagues.
    server->setReply("games", gamesReply(6));
    server->setReply("rateDateForGame", rankReply({7, 8, 42, 9}));
    auto screen = New<OVEsportGuessRankMainNewVC>();
    show(screen);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(screen->getMenuTitles(),
              (std::vector<std::string>{"联赛1", "联赛2", "联赛3", "联赛4", "联赛5", "全部赛事"}));
    // Four pages, each its ranking and the player's own entry.
    auto asked = server->documents("rateDateForGame");
    ASSERT_EQ(asked.size(), 8u);
    // The quotes are part of the search, so an id that merely starts with g1 would not match.
    for (const auto& document : asked) EXPECT_NE(document.find("\"g1\""), std::string::npos) << document;

    // The second page ranks by kind 3, the earning, which is why its header is expected to show
    // 1200.5.
    auto page = screen->vcs()[1];
    EXPECT_EQ(page->type(), 3);
    // Third in the list: the list's entry wins over the own-entry reply.
    EXPECT_EQ(page->headerView()->bottomText()->text(), "3 名");
    EXPECT_EQ(page->headerView()->topText()->text(), "1200.5");
    EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{4});
    // These are the rows on both sides of the medal limit: index 2 has the last medal and no
    // number, index 3 has the number and no medal.
    auto third = std::dynamic_pointer_cast<OVEsportGuessListNewCell>(cellAt(*page->tableView(), 0, 2));
    auto fourth = std::dynamic_pointer_cast<OVEsportGuessListNewCell>(cellAt(*page->tableView(), 0, 3));
    ASSERT_TRUE(third && fourth);
    EXPECT_FALSE(third->rankImageView()->isHidden());
    EXPECT_TRUE(third->rank()->isHidden());
    EXPECT_TRUE(fourth->rankImageView()->isHidden());
    EXPECT_EQ(fourth->rank()->text(), "4");

    // Changed before the league is, so the pages' next load brings an empty ranking.
    server->setReply("rateDateForGame", rankReply({}));
    screen->selectTitleAtIndex(5);
    ASSERT_TRUE(testenv::settle());
    asked = server->documents("rateDateForGame");
    // The choice makes all four pages load again, each with its ranking and the player's own
    // entry: 8 + 8 = 16. Pages that are not in view are included.
    ASSERT_EQ(asked.size(), 16u);
    EXPECT_EQ(asked.back().find("gameid"), std::string::npos) << "all leagues send no league id: " << asked.back();
    // An empty ranking still has one row, the cell that says there is nothing. The row count alone
    // cannot tell it from a ranking of one, so the next line checks the cell's class.
    EXPECT_EQ(rowCounts(*page->tableView()), std::vector<std::int64_t>{1});
    EXPECT_TRUE(std::dynamic_pointer_cast<OVNoneDataCell>(cellAt(*page->tableView(), 0, 0)));
    EXPECT_EQ(page->headerView()->bottomText()->text(), "暂无排名");

    screen->selectTitleAtIndex(5);
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(server->documents("rateDateForGame").size(), 16u) << "the chosen title again asks nothing";
}

TEST_F(RankingsTest, AFailedLeagueListRanksAllLeagues) {
    // Only the ranking gets a reply. The league request is left without one, so it fails and the
    // screen has to choose a league by itself.
    server->setReply("rateDateForGame", rankReply({7}));
    auto screen = New<OVEsportGuessRankMainNewVC>();
    show(screen);
    ASSERT_TRUE(testenv::settle());
    // The default counts as set although no league came. The index is then 0, where the title for
    // all leagues now stands alone.
    EXPECT_TRUE(screen->hasSetFirstGameAsDefault());
    EXPECT_EQ(screen->currentIndex(), 0u);
    EXPECT_EQ(screen->getMenuTitles(), std::vector<std::string>{"全部赛事"});
    // Signed out: only the four rankings go out; the own entries need a player.
    EXPECT_EQ(server->documents("rateDateForGame").size(), 4u);
    EXPECT_EQ(rowCounts(*screen->vcs()[0]->tableView()), std::vector<std::int64_t>{1});
}

TEST_F(RankingsTest, ShareStacksPickerBarAndTheWholeTable) {
    // With thirty players most rows lie below the screen, so a picture of the visible part alone
    // would be far too short.
    std::vector<std::int64_t> many;
    for (int i = 0; i < 30; ++i) many.push_back(100 + i);
    server->setReply("games", gamesReply(2));
    server->setReply("rateDateForGame", rankReply(many));
    auto screen = New<OVEsportGuessRankMainNewVC>();
    show(screen);
    ASSERT_TRUE(testenv::settle());
    // Asked for directly, without the share panel, so the picture can be measured as soon as the
    // pages have loaded.
    auto image = screen->shareImage();
    ASSERT_TRUE(image);
    const auto& table = *screen->vcs()[0]->tableView();
    // Thirty rows of 60 are far taller than the screen: all are in the picture.
    EXPECT_GE(image->size().height, 40 + 40 + table.contentSize().height - 1);
    EXPECT_GT(table.contentSize().height, 30 * 60);

    screen->shareEsportList();
    // Lets the share's delay run out, so that the panel's work happens inside this test and is
    // settled before the fixture goes.
    RunLoop::main().advance(1.5);
    EXPECT_TRUE(testenv::settle());
}

// The kinds' bar is white with a blue stripe under the chosen kind's blue
// title; the earnings and rate pages' bar the same with darker titles.
TEST_F(RankingsTest, TheSegmentBarsMarkTheChosenPageWithAStripe) {
    server->setReply("games", gamesReply(2));
    server->setReply("rateDateForGame", rankReply({1, 2, 3}));
    // The earnings and rate pages load as well once their container is shown. Empty lists are
    // enough here, as only the bar is looked at.
    server->setReply("earnestRanks", {{"data", {{"earnestRanks", Value::array()}}}});
    server->setReply("rateOfReturnRanks", {{"data", {{"rateOfReturnRanks", Value::array()}}}});
    auto kinds = New<OVEsportGuessRankMainNewVC>();
    show(kinds);
    ASSERT_TRUE(testenv::settle());
    ASSERT_TRUE(kinds->segmentPageVC() && kinds->segmentPageVC()->segmentControl());
    // The helper returns a list of what it found wrong. Comparing it with an empty list makes a
    // failure print those findings and not just say that something differs.
    EXPECT_EQ(stripeBarFaults(*kinds->segmentPageVC()->segmentControl(), 0x36a6fa, 0x36a6fa, 0x666666, {0, 3}),
              std::vector<std::string>{});

    // A player with default values will do, since the header figures play no part in this check.
    auto earnings = New<OVEsportGuessRankMainVC>(New<OVEsportUserModel>());
    show(earnings);
    ASSERT_TRUE(testenv::settle());
    ASSERT_TRUE(earnings->segmentControl());
    EXPECT_EQ(stripeBarFaults(*earnings->segmentControl(), 0x36a6fa, 0x36a6fa, 0x333333, {0, 1}),
              std::vector<std::string>{});
}

// Every kind's title reads whole on every screen, the chosen one too: the
// narrow screen shrinks what would be cut, the wider ones keep 14 and 16.
TEST_F(RankingsTest, TheKindsTitlesReadWholeOnEveryScreen) {
    server->setReply("games", gamesReply(2));
    server->setReply("rateDateForGame", rankReply({1, 2, 3}));
    for (const CGSize screen : {CGSize{320, 568}, CGSize{375, 667}, CGSize{414, 736}}) {
        SCOPED_TRACE(screen.width);
        // Set before the screen is built, so that its bar is laid out for this width from the
        // start.
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, screen.width, screen.height});
        auto kinds = New<OVEsportGuessRankMainNewVC>();
        show(kinds);
        ASSERT_TRUE(testenv::settle());
        const auto& bar = kinds->segmentPageVC()->segmentControl();
        ASSERT_TRUE(bar);
        // Confirms that the new width has reached the bar. Otherwise the three passes could all
        // measure the same layout.
        EXPECT_EQ(bar->frame().width(), screen.width);
        const auto frames = bar->segmentFrames();
        // Both fonts are tried on every segment, because any of them can be the chosen one and the
        // chosen font is the larger where there is room.
        for (const UIControlState state : {UIControlStateNormal, UIControlStateSelected}) {
            const auto font = bar->effectiveTitleAttributes(state).font;
            ASSERT_TRUE(font);
            // The 320-point screen is left out, as its fonts may shrink. It is held only to the
            // check below, that no title is cut.
            if (screen.width >= 375) {
                EXPECT_EQ(font->pointSize(), state == UIControlStateNormal ? 14 : 16);
            }
            for (std::size_t i = 0; i < frames.size(); ++i) {
                // As the bar draws a title: one line within 4 points of its segment's sides.
                const auto title = bar->titleForSegmentAtIndex(i);
                // Measured with the bar's own font and truncation, so the answer matches what is
                // drawn. A segment 80 wide leaves 72 points for its title.
                EXPECT_FALSE(TextMetrics::layout(title, font, frames[i].width() - 8, 1, NSLineBreakMode::ByTruncatingTail,
                                                 NSTextAlignment::Center)
                                 .truncated)
                    << title << " at " << font->pointSize();
            }
        }
    }
}

TEST_F(RankingsTest, EachPageStartsBelowTheSegmentBarWithItsOwnRowInSight) {
    server->setReply("games", gamesReply(2));
    server->setReply("rateDateForGame", rankReply({1, 2, 3}));
    auto screen = New<OVEsportGuessRankMainNewVC>();
    show(screen);
    ASSERT_TRUE(testenv::settle());
    // All the pages are checked, those not in view too: each has to start in the right place when
    // it is switched to.
    for (const auto& page : screen->vcs()) {
        const auto& table = *page->tableView();
        // The inset equals the bar's height of 40. At offset -40 the content starts right below
        // the bar, while at 0 its first 40 points would be covered.
        EXPECT_EQ(table.contentInset().top, 40);
        EXPECT_EQ(table.contentOffset().y, -40) << "the own-value line is not under the bar";
    }
}

}  // namespace
