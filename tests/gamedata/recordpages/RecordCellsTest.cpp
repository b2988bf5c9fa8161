// The cells of the record pages filled from record answers: a recent game
// (mode, result colours, start time, the hero icon of quick refills), the
// totals (rating lines, the win bar, the military rank), the evaluation
// titles, and the one-game summary and detail blocks.
#include <gtest/gtest.h>

#include "RecordPagesTestSupport.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "device/imagecache/ImageCache.h"
#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/OVHistoryGainsModel.h"
#include "gamedata/OVProfileAndHistoryScoresModel.h"
#include "gamedata/browser/detail/OVHeroAttrImageView.h"
#include "gamedata/record/cells/OVGameAllGainsCell.h"
#include "gamedata/record/cells/OVGameAllGainsCountView.h"
#include "gamedata/record/cells/OVGameEvlCell.h"
#include "gamedata/record/cells/OVGamePlayCell.h"
#include "gamedata/record/views/OVGainsDescView.h"
#include "gamedata/record/views/OVGainsDetailView.h"
#include "uikit/CALayer.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace {

using recordpagestest::imageName;

class RecordCellsTest : public ::testing::Test, public recordpagestest::RecordScreen {
protected:
    void TearDown() override {
        DispatchQueue::waitForGlobalQueueIdle(2);
        OVDbManager::resetSharedInstance();
    }
    // Times are written as digits, year to minute: 201612311530 is 31 December 2016, 15:30, and
    // the end lies 42 minutes later. The three counts differ, so a label fed from the wrong field
    // is noticed.
    static Ref<OVHistoryGainsModel> game(std::int64_t mode, std::int64_t result) {
        auto g = New<OVHistoryGainsModel>();
        g->gameMode = mode;
        g->result = result;
        g->kha = 7;
        g->da = 2;
        g->saa = 11;
        g->heroType = 101;
        g->gameTime = 201612311530;
        g->endTime = 201612311612;
        return g;
    }
};

TEST_F(RecordCellsTest, RecentGameRowShowsModeResultColoursAndStartTime) {
    struct Case {
        std::int64_t mode, result;
        const char* modeName;
        const char* colour;
    };
    // Results fall into three colour groups: 0 and 4 green, 1 and 5 red, 3 and 6 grey. Mode 4242
    // has no name of its own and takes the general 战斗地图.
    const Case cases[] = {{1101, 0, "苍澜石阵", "0x23b423"}, {1102, 4, "裂风谷地", "0x23b423"}, {1106, 1, "名宿角斗", "0xc74949"},
                          {1101, 5, "苍澜石阵", "0xc74949"}, {1107, 3, "晚霞要塞", "0x999999"}, {4242, 6, "战斗地图", "0x999999"}};
    auto row = New<OVGamePlayCell>(UITableViewCellStyle::Default, "game");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        row->setData(game(c.mode, c.result));
        EXPECT_EQ(row->mapTypeLabel()->text(), c.modeName);
        EXPECT_EQ(row->gameTypeLabel()->text(), "匹配模式");
        EXPECT_FALSE(row->statusLabel()->text().empty());  // every result has a word
        EXPECT_TRUE(row->killLabel()->textColor()->isEqual(*UIColor_HexString::colorWithHexString(c.colour)));
        EXPECT_EQ(row->killLabel()->text(), "7");
        EXPECT_EQ(row->deadLabel()->text(), "2");
        EXPECT_EQ(row->assistLabel()->text(), "11");
        EXPECT_EQ(row->dateLabel()->text(), "2016-12-31 15:30");
    }
    row->setData(New<NSObject>());  // not a record: nothing changes
    EXPECT_EQ(row->killLabel()->text(), "7");
    // A time of 0 and one with month 13 give an empty text instead of a made-up date.
    const std::pair<std::int64_t, const char*> times[] = {{201612011530, "2016-12-01 15:30"}, {0, ""}, {201613011530, ""}};
    for (const auto& [digits, text] : times) EXPECT_EQ(OVGamePlayCell::startTimeText(digits), text) << digits;
}

TEST_F(RecordCellsTest, TheHeroIconOfAGameNoLongerShownIsDropped) {
    const auto hero = OVDBHeroService::getByCode(101);
    ASSERT_TRUE(hero);
    // The icon is put in the cache under the hero's own address, so a fill can show it without a
    // download.
    ASSERT_TRUE(ImageCache_WebImage::storeImage(UIImage_Orvyn::ovImageNamed("personal_mvp_icon"), hero->getIconUrlString(), false));
    auto row = New<OVGamePlayCell>(UITableViewCellStyle::Default, "game");
    row->setData(game(1101, 0));
    ASSERT_TRUE(testenv::waitFor([&] { return row->imgView()->image() != nullptr; }));

    auto unknown = game(1101, 0);
    unknown->heroType = 987654;
    // The known hero is followed at once by one with no database entry. The late icon of the first
    // must not land in the row, and the icon already shown must go.
    row->setData(game(1101, 0));
    row->setData(unknown);
    DispatchQueue::waitForGlobalQueueIdle(2);
    testenv::settle();
    EXPECT_EQ(row->imgView()->image(), nullptr);
}

TEST_F(RecordCellsTest, TotalsCellRatingsWinBarAndRank) {
    auto cell = New<OVGameAllGainsCell>(UITableViewCellStyle::Default, "totals");
    auto profile = New<OVGainsProfileModel>();
    profile->level = 30;
    profile->score = 1750;
    cell->setProfileData(profile);
    EXPECT_EQ(cell->levelLabel()->text(), "等级分:1750");  // the rating, not the level
    // The rating goes straight into the same label and also picks the emblem; 2799 gives number 5.
    cell->setProfileLevel(2799);
    EXPECT_EQ(cell->levelLabel()->text(), "等级分:2799");
    EXPECT_EQ(imageName(cell->logo()), "personal_game_rank_5");

    struct Bar {
        std::int64_t wins, games;
        double width;
    };
    // The width is the full width times wins over games, held between 0 and the full width: 10 of
    // 20 gives 180 * 0.5 = 90, 30 of 20 stops at 180, and -4 gives 0. With no games the result is
    // 0, so nothing is divided by zero.
    for (const auto& b : {Bar{10, 20, 90}, Bar{0, 0, 0}, Bar{5, 0, 0}, Bar{30, 20, 180}, Bar{-4, 20, 0}}) {
        EXPECT_DOUBLE_EQ(OVGameAllGainsCell::fillWidth(180, b.wins, b.games), b.width) << b.wins << "/" << b.games;
    }
    EXPECT_DOUBLE_EQ(OVGameAllGainsCell::fillWidth(233, 10, 20), 116.5);

    auto scores = New<OVProfileAndHistoryScoresModel>();
    scores->TotalGames = 12;
    scores->WonGames = 7;
    scores->KHA = 40;
    scores->SAA = 55;
    // The same setter takes a score model as well and picks what to fill by the class of its
    // argument.
    cell->setProfileData(scores);
    EXPECT_EQ(cell->totalLabel()->attributedText()->string(), "总场数 12 场");
    EXPECT_EQ(cell->winLabel()->attributedText()->string(), "胜利数 7 场");
    EXPECT_EQ(cell->killView()->countLabel()->text(), "40");
    EXPECT_EQ(cell->assistView()->countLabel()->text(), "55");

    cell->setRankLevel(3);
    EXPECT_EQ(cell->levelLabel()->text(), "军衔: 中士");
    EXPECT_EQ(imageName(cell->logo()), "rank3.png");
    // The military rank shares label and logo with the rating. An unknown rank has to clear the
    // picture, or the one of rank 3 would stay beside the text 无.
    cell->setRankLevel(77);
    EXPECT_EQ(cell->levelLabel()->text(), "军衔: 无");
    EXPECT_EQ(cell->logo()->image(), nullptr);
}

TEST_F(RecordCellsTest, EvaluationCellCountsFromProfilesAndScores) {
    auto cell = New<OVGameEvlCell>(UITableViewCellStyle::Default, "evl");
    std::vector<std::string> titles;
    for (const auto& title : cell->titleArrays()) titles.push_back(title->text());
    EXPECT_EQ(titles, (std::vector<std::string>{"MVP", "破敌", "破营", "富豪", "牺牲", "偏将", "英灵"}));
    // Null blanks the counts, which is different from a field that is 0 and shows "0".
    cell->setData(nullptr);
    EXPECT_EQ(cell->infoArrays()[0]->text(), "");
    auto scores = New<OVProfileAndHistoryScoresModel>();
    scores->MVP = 4;
    scores->PY = 2;
    scores->YL = 0;
    cell->setData(scores);
    EXPECT_EQ(cell->infoArrays()[0]->text(), "4");
    // Counts follow the titles above by position: PY belongs to 破营 at 2 and YL to 英灵 at 6.
    EXPECT_EQ(cell->infoArrays()[2]->text(), "2");
    EXPECT_EQ(cell->infoArrays()[6]->text(), "0");
    auto profile = New<OVGainsProfileModel>();
    profile->pd = 9;
    cell->setData(profile);
    EXPECT_EQ(cell->infoArrays()[1]->text(), "9");
}

TEST_F(RecordCellsTest, SummaryBadgesTakeOneFieldEachAndDurations) {
    struct Signed {
        std::int64_t value;
        const char* text;
        double pie;
    };
    // The pie is the last two digits of the magnitude over 100: -25 gives 0.25, and 250 gives 50 /
    // 100 = 0.5. The smallest 64-bit value ends in 08, giving 0.08; its magnitude does not fit the
    // signed type, so a plain negation would overflow.
    for (const auto& s : {Signed{0, "+0", 0}, Signed{-25, "-25", 0.25}, Signed{250, "+250", 0.5},
                          Signed{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808", 0.08}}) {
        const auto value = OVGainsDescView::signedValue(s.value);
        EXPECT_EQ(value.text, s.text);
        EXPECT_DOUBLE_EQ(value.pie, s.pie);
    }
    EXPECT_EQ(OVGainsDescView::durationMinutes(201612311530, 201612311612), 42);
    // The span crosses midnight and the year: 30 minutes before midnight and 70 after it make 100,
    // which subtracting the digits would not give. A start of 0 yields no duration.
    EXPECT_EQ(OVGainsDescView::durationMinutes(201612312330, 201701010110), 100);
    EXPECT_EQ(OVGainsDescView::durationMinutes(0, 201701010110), std::nullopt);

    auto view = New<OVGainsDescView>();
    host(view, CGRect{0, 0, 320, 300});
    auto pve = game(1116, 0);
    // The fields hold different values, so the badges show which one they read. The 999 in eq5
    // must not turn up in the list.
    pve->exp = 30;
    pve->platGold = -12;
    pve->score = 7;
    pve->eq5 = 999;
    view->setData(pve);
    std::vector<std::string> names, values;
    for (const auto& badge : view->attrViewArray()) {
        names.push_back(badge->attrText());
        values.push_back(badge->dataLabel()->text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"荣誉点", "军衔经验", "持续时间", "个人荣誉"}));
    EXPECT_EQ(values, (std::vector<std::string>{"+30", "-12", "42", "+7"}));
    // Month 13 makes the end time invalid, so the duration badge falls back to dashes after the
    // refill.
    pve->endTime = 201613011612;
    view->setData(pve);
    EXPECT_EQ(view->attrViewArray()[2]->dataLabel()->text(), "--");
    EXPECT_EQ(view->mapLabel()->text(), "迷雾残垣");
}

TEST_F(RecordCellsTest, DetailTablesOfNormalAndPveModes) {
    auto view = New<OVGainsDetailView>();
    host(view, CGRect{0, 0, 320, 300});
    auto normal = game(1101, 0);
    // A negative count is shown as sent, not raised to 0.
    normal->da = -3;
    view->setData(normal);
    EXPECT_EQ(view->titleLable()->text(), "本场游戏的装备");
    EXPECT_EQ(view->leftTitleLabels()[5]->text(), "输出伤害");
    EXPECT_EQ(view->leftInfoLabels()[1]->text(), "-3");
    EXPECT_EQ(view->rightTitleLabels()[5]->text(), "击杀中立怪");

    auto detail = New<OVGainsDetailView>();
    host(detail, CGRect{0, 0, 320, 300});
    // Mode 1117 switches the block to the PVE layout: heroes take the place of equipment in the
    // heading, the fifth left title is blank and the fourth picture is hidden.
    detail->setData(game(1117, 0));
    EXPECT_EQ(detail->titleLable()->text(), "本场出征的英雄");
    EXPECT_EQ(detail->rightTitleLabels()[2]->text(), "占领资源点");
    EXPECT_EQ(detail->leftTitleLabels()[4]->text(), "");
    EXPECT_TRUE(detail->equitpImgs()[3]->isHidden());
}

}  // namespace
