// The post-match data page against the esports fake, used as a person
// would: an ended best-of-three of the demo league opens on its first game,
// shows both teams' players and bans with the game database's heroes, turns
// to the team data and to the second game, and a hero opens its detail.
#include <string>

#include "MatchDataTestSupport.h"
#include "8_db/hero/OVDBHeroService.h"
#include "core/RunLoop.h"
#include "8_db/hero/OVHeroModel.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/matchdata/OVEsportGameDataTopView.h"
#include "esports/matchdata/OVEsportGamePersonalDataCell.h"
#include "esports/matchdata/OVEsportOffGameDataMainVC.h"
#include "esports/matchdata/OVEsportOffGameDataMemberVC.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportScheduModelDataRsp.h"
#include "esports/model/OVEsportScheduModelRsp.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "uikit/UIImageView.h"
#include "widgets/OVNormalMenuPickerView.h"
#include "support/TestEnvironment.h"
#include "support/servers/EsportsFake.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using matchdatatest::MatchDataTest;

namespace {

class MatchDataFakeTest : public MatchDataTest {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting(testsupport::EsportsFake::kDemoLeagueClock);
        MatchDataTest::SetUp();
        std::string whyNot;
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&whyNot)) << whyNot;
    }

    // An ended best-of-three of the demo league that went to a third game
    // (2:1 or 1:2), as its schedule lists it.
    Ref<OVEsportMatchModel> endedBestOfThree() {
        Ref<OVEsportMatchModel> found;
        OVMatchApiClient::queryEsportScheduleListWithGameId(
            "g1",
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                const auto rsp = std::dynamic_pointer_cast<OVEsportScheduModelRsp>(reply);
                if (!rsp || !rsp->data) return;
                for (const auto& stage : rsp->data->schedules) {
                    for (const auto& match : stage->match) {
                        if (!found && match->state == 2 && match->BORound == 3 &&
                            match->leftTeamScore + match->rightTeamScore == 3)
                            found = match;
                    }
                }
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
        testenv::settle();
        return found;
    }
};


TEST_F(MatchDataFakeTest, EndedMatchShowsItsGamesPlayersBansAndHeroes) {
    const auto match = endedBestOfThree();
    ASSERT_TRUE(match);
    auto page = New<OVEsportOffGameDataMainVC>();
    page->setMatchId(match->matchId);
    page->setRounds(match->BORound);
    show(page);
    testenv::settle();
    window->layoutIfNeeded();

    UITestDriver driver;
    EXPECT_FALSE(page->postMainNoneDataView()->superview());
    ASSERT_EQ(page->dataDic().count("1"), 1u);
    const auto& first = page->dataDic().at("1");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->personalData.size(), 5u);
    EXPECT_EQ(first[1]->personalData.size(), 5u);
    EXPECT_EQ(first[0]->banList.size(), 3u);
    // Every hero of the game is one of the shipped database.
    for (const auto& team : first) {
        for (const auto& player : team->personalData) EXPECT_TRUE(OVDBHeroService::getByCode(player->heroCode));
    }
    const std::string firstName = first[0]->team->name + "、" + first[0]->personalData[0]->player;
    EXPECT_TRUE(driver.findByText(firstName)) << driver.dumpTree();
    EXPECT_EQ(page->topView()->leftTeamName()->text(), first[0]->team->name);
    EXPECT_TRUE(driver.findByText("个人数据"));

    // The team data.
    EXPECT_TRUE(driver.tapText("团队数据"));
    driver.wait(0.5);
    window->layoutIfNeeded();
    EXPECT_TRUE(driver.findByText("MVP LIST"));

    // The second game.
    EXPECT_TRUE(driver.tap(std::static_pointer_cast<UIView>(page->pickerView())));
    driver.wait(0.5);
    EXPECT_TRUE(driver.tapText("第二场"));
    driver.wait(0.5);
    testenv::settle();
    EXPECT_EQ(page->currentRound(), 2);
    ASSERT_EQ(page->dataDic().count("2"), 1u);
    EXPECT_EQ(page->dataDic().at("2").size(), 2u);
    EXPECT_FALSE(page->postMainNoneDataView()->superview());
    // The series went 2:1 or 1:2, so the two games had different winners.
    EXPECT_NE(page->dataDic().at("1")[0]->isWin, page->dataDic().at("2")[0]->isWin);

    // A hero of the member data opens its detail.
    EXPECT_TRUE(driver.tapText("个人数据"));
    driver.wait(0.5);
    window->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<OVEsportGamePersonalDataCell>(
        page->vcmem()->tableView()->cellForRowAtIndexPath(NSIndexPath(1, 0)));
    ASSERT_TRUE(row);
    EXPECT_TRUE(driver.tap(row->leftImg()));
    driver.wait(0.5);
    auto detail = std::dynamic_pointer_cast<OVGameHeroDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
}

TEST_F(MatchDataFakeTest, GameThatWasNotPlayedReadsNoData) {
    const auto match = endedBestOfThree();
    ASSERT_TRUE(match);
    ASSERT_LT(match->leftTeamScore + match->rightTeamScore, 4);
    auto page = New<OVEsportOffGameDataMainVC>();
    page->setMatchId(match->matchId);
    // Asked for more games than were played: the fake has no data for them.
    page->setRounds(5);
    show(page);
    testenv::settle();
    page->selectRoundAtIndex(4);
    testenv::settle();
    ASSERT_EQ(page->dataDic().count("5"), 1u);
    EXPECT_TRUE(page->dataDic().at("5").empty());
    EXPECT_EQ(page->postMainNoneDataView()->tip1()->text(), "暂无数据~");
}

}  // namespace
