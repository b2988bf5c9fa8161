// The ability page and the PVE page against the fake record hosts on
// loopback: the query each sends, the share button and picture, the radar
// and its few-games text, the best positions, the powers and ranks, the
// battle heroes, and a failed load that keeps what is shown.
#include <gtest/gtest.h>

#include <set>

#include "RecordPagesTestSupport.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/hero/OVHeroPositionModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/analytics/AnalyticsClient.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/OVProfileAndHistoryScoresModel.h"
#include "gamedata/record/cells/OVGameAllGainsCell.h"
#include "gamedata/record/cells/OVPersonalRpgHeroCell.h"
#include "gamedata/record/cells/OVPersonalRpgPowerCell.h"
#include "gamedata/record/pages/OVPersonalAbilityViewController.h"
#include "gamedata/record/pages/OVPersonalRPGViewController.h"
#include "gamedata/record/views/OVPersonalNormalUseHeroExtendView.h"
#include "render/RadarChartView.h"
#include "share/OVShareImgUtil.h"
#include "support/fakes/FakeRecordServer.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"

namespace {

constexpr std::int64_t kAbilityArea = 9;
constexpr std::int64_t kAbilityRole = 501;

// Wraps radar values in a success envelope, code 0 with the payload under data. Heroes left out
// become an empty array, so that key is present in the answer either way.
Value radarAnswer(Value radar, Value heroes = Value::array()) {
    return Value{{"code", 0}, {"data", {{"radarData", std::move(radar)}, {"usedMostHeros", std::move(heroes)}}}};
}

// Battle hero i gets type 101 + i, level 30 - i and position i, so rows can be told apart: with
// four heroes the last has level 27, which the PVE test looks for in row 3.
Value rpgAnswer(std::int64_t averageRank, std::int64_t maxRank, int battleHeroes, std::int64_t title) {
    auto battle = Value::array();
    for (int i = 0; i < battleHeroes; ++i) battle.push_back({{"type", 101 + i}, {"lev", 30 - i}, {"exp", 900 + i}, {"pos", i}});
    return Value{{"code", 0},
                 {"data",
                  {{"RPGScoresRank", {{"AverageScoreRank", averageRank}, {"MaxScoreRank", maxRank}}},
                   {"battleHeros", std::move(battle)},
                   {"usedMostHeros", Value::array()},
                   {"title", title}}}};
}

// Tests file or script a reply in the fake server, open a page on it, and then read its rows, the
// requests sent, the share panel or the analytics events. Panel and analytics client are shared
// instances that outlive a page.
class RecordAbilityPagesTest : public ::testing::Test, public recordpagestest::RecordScreen {
protected:
    testsupport::FakeRecordServer fake;

    void SetUp() override {
        fake.install();
        OVShareImgUtil::resetForTesting();
        AnalyticsClient::shared()->clearCalls();
    }
    // The order matters: the fake is released first, callbacks already under way are run, the
    // global queue is drained, and the database manager goes last so that queued work does not
    // lose it halfway.
    void TearDown() override {
        fake.release();
        testenv::settle();
        DispatchQueue::waitForGlobalQueueIdle(2);
        OVDbManager::resetSharedInstance();
    }
    // WonGames is half the games by integer division, so 9 games give 4 wins. MaxScore lies 300
    // above the score, so a score of 800 must show up as 1100 among the PVE powers.
    static Ref<OVProfileAndHistoryScoresModel> scores(std::int64_t mode, std::int64_t games, std::int64_t score = 1500) {
        auto model = New<OVProfileAndHistoryScoresModel>();
        model->GameMode = mode;
        model->TotalGames = games;
        model->WonGames = games / 2;
        model->Score = score;
        model->MaxScore = score + 300;
        return model;
    }
    static Ref<OVTweetUserHomeModel> home() {
        auto model = New<OVTweetUserHomeModel>();
        model->nickname = "青锋";
        return model;
    }
    // Models and ids are set before show, and the load is left to finish after it, so the caller
    // gets a page that has dealt with its reply. The fake's answer must be filed before this call.
    template <class Page>
    Ref<Page> open(const Ref<Page>& page, const Ref<OVProfileAndHistoryScoresModel>& score) {
        page->setScoreModel(score);
        page->setBaseProfileModel(New<OVProfileAndHistoryProfleModel>());
        page->setRoleUserId(kAbilityRole);
        page->setServerId(kAbilityArea);
        page->setUserHomeModel(home());
        show(page);
        settleLoads();
        return page;
    }
    Ref<OVPersonalAbilityViewController> openAbility(std::int64_t mode, std::int64_t games) {
        auto page = New<OVPersonalAbilityViewController>();
        page->setGameMode(mode);
        return open(page, scores(mode, games));
    }
    // After the replies settle, half a second of run loop time is played by hand, so timers due
    // within it have run; the layout pass then brings frames up to date.
    void settleLoads() {
        testenv::settle();
        RunLoop::main().advance(0.5);
        window->layoutIfNeeded();
    }
    // Asks the page itself for the row and then calls its will-display step, so rows off the
    // screen can be checked without scrolling. A second call stands for a reload.
    template <class Page>
    Ref<UITableViewCell> cellAt(const Ref<Page>& page, NSInteger section, NSInteger row = 0) {
        auto& table = *page->tableView();
        auto path = NSIndexPath::indexPathForRow(row, section);
        auto cell = page->tableViewCellForRowAtIndexPath(table, path);
        page->tableViewWillDisplayCell(table, *cell, path);
        return cell;
    }
    // A request becomes "area:query", with ":mode" added when the JSON body is an object holding
    // gameMode, as in "9:queryDataInGameMode:1101" against "9:queryRPGData". dump writes a number
    // bare but a string in quotes, so a mode sent as text would not match.
    std::vector<std::string> queriesSent() const {
        std::vector<std::string> sent;
        for (const auto& request : fake.requests()) {
            const auto body = Value::parse(request.request.body);
            std::string mode = body.is_object() && body.contains("gameMode") ? ":" + body["gameMode"].dump() : "";
            sent.push_back(std::to_string(request.areaId) + ":" + request.query + mode);
        }
        return sent;
    }
    // Waits out the share's delay and reports whether the panel came only at its end.
    bool sharePanelAfterDelay(double delay) {
        // Stops a tenth of a second short of the delay, where the panel's title must still be
        // empty. A title left by an earlier share would count as early, so the panel has to be
        // reset before the share starts.
        RunLoop::main().advance(delay - 0.1);
        const bool early = !OVShareImgUtil::sharedInstance()->shareTitle().empty();
        RunLoop::main().advance(0.1);
        testenv::settle();
        return !early && OVShareImgUtil::sharedInstance()->shareImage() != nullptr;
    }
};

TEST_F(RecordAbilityPagesTest, AbilityPageAsksForItsModeAndSharesOnlyWhatCame) {
    struct Case {
        std::int64_t mode;
        const char* title;
        const char* event;
    };
    for (const auto& c : {Case{1101, "苍澜石阵", "share_clsz"}, Case{1102, "裂风谷地", "share_lfgd"},
                          Case{1106, "名宿角斗", "share_lfgd"}, Case{1107, "晚霞要塞", "share_lfgd"}}) {
        SCOPED_TRACE(c.mode);
        // The fixture lives through all four rounds, so the request log, the panel and the events
        // are emptied here; otherwise the one-element comparisons below would fail from the second
        // round on.
        fake.clearRequests();
        OVShareImgUtil::resetForTesting();
        AnalyticsClient::shared()->clearCalls();
        fake.setRecord(kAbilityArea, "queryDataInGameMode", kAbilityRole, radarAnswer({{"MVP", 0.5}}));
        auto page = openAbility(c.mode, 30);
        EXPECT_EQ(page->title(), c.title);
        EXPECT_EQ(queriesSent(), std::vector<std::string>{"9:queryDataInGameMode:" + std::to_string(c.mode)});
        ASSERT_TRUE(page->navigationItem()->rightBarButtonItem());
        page->shareGains();
        EXPECT_TRUE(sharePanelAfterDelay(OVPersonalAbilityViewController::kShareDelay));
        const auto panel = OVShareImgUtil::sharedInstance();
        EXPECT_EQ(panel->shareTitle(), "战绩分享");
        EXPECT_EQ(panel->shareContent(), c.title);
        EXPECT_EQ(panel->shareIdentifierType(), 2);
        EXPECT_EQ(AnalyticsClient::shared()->eventIds(), std::vector<std::string>{c.event});
        // The whole table, also the rows out of view.
        ASSERT_TRUE(panel->shareImage());
        // Up to one point less than the table's content height is accepted. On a table longer than
        // the window, a picture of the visible part alone falls short.
        EXPECT_GE(panel->shareImage()->size().height, page->tableView()->contentSize().height - 1);
    }
}

TEST_F(RecordAbilityPagesTest, AbilityPageWithoutAnAnswerHasNoShareAndAPullKeepsWhatIsShown) {
    fake.script(kAbilityArea, "queryDataInGameMode", testsupport::CannedReply{500, "application/json", "{}"});
    auto refused = openAbility(1101, 30);
    EXPECT_FALSE(refused->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(refused->dataInGameRsp());

    fake.clearScripts();
    fake.setRecord(kAbilityArea, "queryDataInGameMode", kAbilityRole, radarAnswer({{"MVP", 0.4}}));
    auto page = openAbility(1101, 30);
    // The answer held before the failed load is compared with the one held after it, so a page
    // that cleared it or put an empty one in its place would fail.
    const auto kept = page->dataInGameRsp();
    ASSERT_TRUE(kept);
    fake.script(kAbilityArea, "queryDataInGameMode", testsupport::CannedReply{500, "application/json", "{}"});
    page->queryDataInGameMode();
    settleLoads();
    EXPECT_EQ(page->dataInGameRsp(), kept);
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItem());
}

TEST_F(RecordAbilityPagesTest, RadarShowsHundredfoldValuesKeptWithinRangeOrTheFewGamesText) {
    // The values cover the range and beyond: 0.62 becomes 62 and 0.25 becomes 25, 1.7 is cut to
    // 100, -0.3 is raised to 0, and the text "x" counts as 0.
    fake.setRecord(kAbilityArea, "queryDataInGameMode", kAbilityRole,
                   radarAnswer({{"MVP", 0.62}, {"PD", 1.7}, {"PJ", -0.3}, {"YL", 0}, {"XS", 1}, {"PY", 0.25}, {"FH", "x"}}));
    struct Case {
        std::int64_t games;
        bool chartShown;
    };
    // 9 and 10 sit on either side of the limit: below ten games the text takes the chart's place.
    for (const auto& c : {Case{0, false}, Case{9, false}, Case{10, true}, Case{200, true}}) {
        SCOPED_TRACE(c.games);
        auto page = openAbility(1101, c.games);
        cellAt(page, 1);
        auto chartCell = cellAt(page, 3);
        const auto chart = page->skillChart();
        EXPECT_EQ(chart->isHidden(), !c.chartShown);
        // The text is judged by its parent, not by a hidden flag: it sits in the chart row when
        // there are too few games. The series is filled in both cases, so its values are checked
        // for a hidden chart too.
        EXPECT_EQ(page->skillLabelDesc()->superview() == chartCell->contentView(), !c.chartShown);
        ASSERT_EQ(chart->series().size(), 1u);
        const std::vector<double> expected{62, 100, 0, 0, 100, 25, 0};
        ASSERT_EQ(chart->series()[0].size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(chart->series()[0][i], expected[i], 0.01) << i;
        // Decided once: a reload does not bring the text back or take it away.
        cellAt(page, 3);
        EXPECT_EQ(chart->isHidden(), !c.chartShown);
    }
}

// The expected names are worked out from the hero's own position list, so the test follows the
// shipped data instead of fixed names.
TEST_F(RecordAbilityPagesTest, BestPositionsAreTheMostUsedHerosOwnFirstThreeDistinctNames) {
    int checked = 0;
    for (std::int64_t code = 101; code < 160; ++code) {
        const auto hero = OVDBHeroService::getDetailByCode(code);
        if (!hero || !hero->heroPositions || hero->heroPositions->empty()) continue;
        SCOPED_TRACE(code);
        ++checked;
        const std::string text = OVPersonalAbilityViewController::goodPositionsText(code);
        std::vector<std::string> names;
        // A name counts once a space follows it, the last one too: "A B " yields A and B, while "A
        // B" would yield A alone and miss the comparison below.
        for (std::size_t start = 0, space; (space = text.find(' ', start)) != std::string::npos; start = space + 1) {
            names.push_back(text.substr(start, space - start));
        }
        EXPECT_LE(names.size(), 3u);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << text;
        std::vector<std::string> own;
        // Null and empty names are skipped and repeats dropped before the cut to three, so A, A,
        // B, C, D gives A, B, C and not A, B.
        for (const auto& position : *hero->heroPositions) {
            if (!position || !position->name || position->name->empty()) continue;
            if (std::find(own.begin(), own.end(), *position->name) == own.end()) own.push_back(*position->name);
        }
        own.resize(std::min<std::size_t>(own.size(), 3));
        EXPECT_EQ(names, own);
    }
    EXPECT_GT(checked, 0) << "the shipped database has heroes with positions";
    EXPECT_EQ(OVPersonalAbilityViewController::goodPositionsText(999999), "");

    const auto first = [&] {
        for (std::int64_t code = 101; code < 160; ++code) {
            if (!OVPersonalAbilityViewController::goodPositionsText(code).empty()) return code;
        }
        return std::int64_t{0};
    }();
    ASSERT_NE(first, 0);
    // The first hero has the most games, 12 against 3, and gives the positions line. The second
    // has a code without positions and lacks Wins, yet must still be counted in the hero list.
    fake.setRecord(kAbilityArea, "queryDataInGameMode", kAbilityRole,
                   radarAnswer({{"MVP", 0.5}}, Value::array({{{"HeroType", first}, {"Amount", 12}, {"Wins", 7}},
                                                             {{"HeroType", 999999}, {"Amount", 3}}})));
    auto page = openAbility(1102, 30);
    cellAt(page, 1);
    EXPECT_EQ(page->goodsLabel()->text(), "擅长位置: " + OVPersonalAbilityViewController::goodPositionsText(first));
    cellAt(page, 5);
    EXPECT_EQ(page->personalNormalUseHeroView()->normalUseHeros().size(), 2u);
}

TEST_F(RecordAbilityPagesTest, PvePageShowsPowersRanksBattleHeroesAndShares) {
    fake.setRecord(kAbilityArea, "queryRPGData", kAbilityRole, rpgAnswer(318, 0, 4, 4));
    auto page = open(New<OVPersonalRPGViewController>(), scores(1116, 40, 800));
    EXPECT_EQ(page->title(), "RPG副本");
    EXPECT_EQ(queriesSent(), std::vector<std::string>{"9:queryRPGData"});
    auto power = std::dynamic_pointer_cast<OVPersonalRpgPowerCell>(cellAt(page, 2));
    ASSERT_TRUE(power);
    std::vector<std::string> powers;
    // The labels come in the order score 800, average rank 318, highest score 1100 and highest
    // rank, where a rank of 0 is written as 未上榜. The checks look for a part of the text, so
    // captions around the numbers do not matter.
    for (const auto& label : power->labels()) powers.push_back(label->attributedText()->string());
    ASSERT_EQ(powers.size(), 4u);
    EXPECT_NE(powers[0].find("800"), std::string::npos) << powers[0];
    EXPECT_NE(powers[1].find("318"), std::string::npos) << powers[1];
    EXPECT_NE(powers[2].find("1100"), std::string::npos) << powers[2];
    EXPECT_NE(powers[3].find("未上榜"), std::string::npos) << powers[3];
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->tableView(), 3), 4);
    auto hero = std::dynamic_pointer_cast<OVPersonalRpgHeroCell>(cellAt(page, 3, 3));
    ASSERT_TRUE(hero);
    // Work the row left on the global queue is let finish, and the run loop then gets a turn to
    // deliver it, before the label is read.
    DispatchQueue::waitForGlobalQueueIdle(2);
    RunLoop::main().advance(0.1);
    EXPECT_EQ(hero->levelLabel()->text(), "LV27");
    for (NSInteger section : {2, 4, 5, 6}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(page->tableViewHeightForHeaderInSection(*page->tableView(), section), 35);
    }

    ASSERT_TRUE(page->navigationItem()->rightBarButtonItem());
    page->shareGains();
    EXPECT_TRUE(sharePanelAfterDelay(OVPersonalRPGViewController::kShareDelay));
    const auto panel = OVShareImgUtil::sharedInstance();
    EXPECT_EQ(panel->shareTitle(), "琥珀荒原");
    EXPECT_EQ(panel->shareIdentifierType(), 2);
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), std::vector<std::string>{"share_rpg"});
}

TEST_F(RecordAbilityPagesTest, PvePageWithoutAnAnswerShowsNoBattleHeroesAndKeepsAnEarlierOne) {
    // A success code with no data: the page must take it as no battle heroes and still build the
    // power row.
    fake.script(kAbilityArea, "queryRPGData", testsupport::CannedReply{200, "application/json", "{\"code\":0}"});
    auto empty = open(New<OVPersonalRPGViewController>(), scores(1116, 0, 0));
    EXPECT_EQ(empty->tableViewNumberOfRowsInSection(*empty->tableView(), 3), 0);
    auto power = std::dynamic_pointer_cast<OVPersonalRpgPowerCell>(cellAt(empty, 2));
    ASSERT_TRUE(power);
    EXPECT_NE(power->labels()[1]->attributedText()->string().find("0"), std::string::npos);

    fake.clearScripts();
    fake.setRecord(kAbilityArea, "queryRPGData", kAbilityRole, rpgAnswer(12, 7, 2, 4));
    auto page = open(New<OVPersonalRPGViewController>(), scores(1116, 10, 500));
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->tableView(), 3), 2);
    // The reply is neither a success nor JSON, so the two rows still shown must come from the
    // earlier answer.
    fake.script(kAbilityArea, "queryRPGData", testsupport::CannedReply{503, "text/plain", "busy"});
    page->loadRpgStatData();
    settleLoads();
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->tableView(), 3), 2);
}

}  // namespace
