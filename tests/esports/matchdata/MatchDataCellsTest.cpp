// The post-match cells and the score header: figures, shares, bars, colours,
// reuse and taps, as tables of cases.
#include <string>
#include <vector>

#include "MatchDataTestSupport.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "esports/matchdata/OVEsportGameDataTopView.h"
#include "esports/matchdata/OVEsportGameOffDataBanCell.h"
#include "esports/matchdata/OVEsportGameOffDataResCell.h"
#include "esports/matchdata/OVEsportGamePersonalDataCell.h"
#include "esports/matchdata/OVEsportGameTeamDataCell.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "uikit/CALayer.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using matchdatatest::makeTeam;
using matchdatatest::MatchDataTest;
using matchdatatest::PlayerFigures;

namespace {

// Both colours go through the same conversion back to hex values, so the check depends on the
// colour the literal parses to and not on how it is spelled.
bool sameColor(const Ref<UIColor>& color, const char* hex) {
    return UIColor_HexString::hexValuesFromUIColor(color) ==
           UIColor_HexString::hexValuesFromUIColor(UIColor_HexString::colorWithHexString(hex));
}

// Lays a cell out at the width of the screen and the given height.
template <class Cell>
Ref<Cell> laidOutCell(CGFloat height) {
    // The width is read from the main screen at the moment of the call, so a test that changes the
    // screen has to do so before it builds the cell.
    auto cell = New<Cell>();
    cell->setFrame(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), height});
    cell->layoutIfNeeded();
    return cell;
}

// An id of a hero the shipped game database lacks.
constexpr std::int64_t kUnknownHero = 999999;
// The placeholder picture as the bundle look-up names it.
constexpr const char* kPlaceholderImage = "OrvynFrameworks.bundle/default_info_img";


// In these cases the full bar length is half the screen width less 73 points: 114.5 at 375, 87 at
// 320 and 134 at 414. A bar gets its team's part of the two teams' sum, with a floor of 3 percent
// so that it stays visible.
TEST_F(MatchDataTest, ResourceBarsAreEachTeamsShareOfTheFullLength) {
    struct Case {
        double screenWidth;
        std::int64_t leftMoney, rightMoney, leftOutput, rightOutput;
        double leftMoneyBar, rightMoneyBar, leftOutputBar, rightOutputBar;
    };
    // First row: money 3000 against 1000 is a share of 0.75, and 0.75 * 114.5 = 85.875, which
    // leaves 28.625 for the other side. Equal outputs give half of 114.5 each. In the last row 1
    // against 3 splits 134 into 33.5 and 100.5.
    const Case cases[] = {
        {375, 3000, 1000, 500, 500, 85.875, 28.625, 57.25, 57.25},
        // Nothing on either side: both stubs.
        {375, 0, 0, 0, 0, 114.5 * 0.03f, 114.5 * 0.03f, 3.435, 3.435},
        // One side with nothing keeps a stub, the other the whole length.
        {320, 0, 800, 12345, 0, 87 * 0.03f, 87, 87, 87 * 0.03f},
        {414, 1, 3, 2, 2, 33.5, 100.5, 67, 67},
    };
    for (const Case& c : cases) {
        // Set before the cell is built, because laidOutCell takes its width from these bounds.
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, c.screenWidth, 667});
        auto cell = laidOutCell<OVEsportGameOffDataResCell>(OVEsportGameOffDataResCell::cellHeight());
        auto left = makeTeam("甲");
        auto right = makeTeam("乙");
        left->money = c.leftMoney;
        right->money = c.rightMoney;
        left->output = c.leftOutput;
        right->output = c.rightOutput;
        cell->setLeftData(*left, *right);
        // The cell was first laid out without data, so a second pass runs before the bar frames
        // are read.
        cell->layoutIfNeeded();
        EXPECT_NEAR(cell->leftMoneyLine()->frame().width(), c.leftMoneyBar, 1e-3) << c.screenWidth;
        EXPECT_NEAR(cell->rightMoneyLine()->frame().width(), c.rightMoneyBar, 1e-3) << c.screenWidth;
        EXPECT_NEAR(cell->leftOutputLine()->frame().width(), c.leftOutputBar, 1e-3) << c.screenWidth;
        EXPECT_NEAR(cell->rightOutputLine()->frame().width(), c.rightOutputBar, 1e-3) << c.screenWidth;
        // Plain decimal integers, never rounded.
        EXPECT_EQ(cell->leftMoneyLabel()->text(), std::to_string(c.leftMoney));
        EXPECT_EQ(cell->rightOutputLabel()->text(), std::to_string(c.rightOutput));
        // The bars grow outwards from the caption.
        EXPECT_NEAR(cell->leftMoneyLine()->frame().maxX(), cell->moneyTitleLabel()->frame().minX() - 8, 1e-3);
        // Checking the inner edges together with the widths pins both bars: each keeps a gap of 8
        // points to the caption, so a longer bar can only reach further towards the edge of the
        // screen.
        EXPECT_NEAR(cell->rightMoneyLine()->frame().minX(), cell->moneyTitleLabel()->frame().maxX() + 8, 1e-3);
    }
}

TEST_F(MatchDataTest, ResourceSharesOfHugeValuesStayFinite) {
    // Adding these two values as 64-bit integers would overflow, which is undefined behaviour for
    // signed types. The expected 0.5 therefore holds only if the share is worked out without that
    // sum.
    const float share = OVEsportGameOffDataResCell::barShare(INT64_MAX, INT64_MAX);
    EXPECT_FLOAT_EQ(share, 0.5f);
    // The team's own figure is the first argument: nothing against the largest value falls to the
    // 0.03 floor, not to zero.
    EXPECT_FLOAT_EQ(OVEsportGameOffDataResCell::barShare(0, INT64_MAX), 0.03f);
}

// One cell goes through all three row states in turn, so each setter also has to undo what the one
// before it left: a visible logo, an info text or a grey colour.
TEST_F(MatchDataTest, TeamDataRowSettersPutTheInfoOppositeTheLogo) {
    auto cell = laidOutCell<OVEsportGameTeamDataCell>(OVEsportGameTeamDataCell::cellHeight());
    EXPECT_FLOAT_EQ(OVEsportGameTeamDataCell::cellHeight(), 62.0f);

    cell->setTitle("第一滴血", "match_event_firstblood");
    // With no logo address the left side still shows an image, the placeholder, and the time goes
    // to the right label.
    cell->setLeftImage(std::nullopt, "00:03:12");
    EXPECT_FALSE(cell->leftImg()->isHidden());
    EXPECT_TRUE(cell->rightImg()->isHidden());
    ASSERT_TRUE(cell->leftImg()->image());
    EXPECT_EQ(cell->leftImg()->image()->name(), kPlaceholderImage);
    EXPECT_EQ(cell->leftInfoLabel()->text(), "");
    EXPECT_EQ(cell->rightInfoLabel()->text(), "00:03:12");
    // The info colour depends on the side: 0x666666 here on the right, 0x333333 when the info
    // stands on the left further down.
    EXPECT_TRUE(sameColor(cell->rightInfoLabel()->textColor(), "0x666666"));
    EXPECT_TRUE(sameColor(cell->centerBtn()->currentTitleColor(), "0x333333"));

    // Reused for a row nobody achieved.
    cell->setUnselTitle("古伦首杀", "match_event_glkill_unsel");
    EXPECT_TRUE(cell->leftImg()->isHidden());
    EXPECT_TRUE(cell->rightImg()->isHidden());
    EXPECT_EQ(cell->leftInfoLabel()->text(), "");
    // The row without an achiever writes its "无" into the right label only, and title and info
    // both turn to the lighter grey.
    EXPECT_EQ(cell->rightInfoLabel()->text(), "无");
    EXPECT_TRUE(sameColor(cell->rightInfoLabel()->textColor(), "0x999999"));
    EXPECT_TRUE(sameColor(cell->centerBtn()->currentTitleColor(), "0x999999"));

    // Only the side on which the logo shows is checked here, not its picture, so the test does not
    // depend on a download.
    cell->setRightImg(std::string("http://127.0.0.1:1/logo.png"), "00:10:00");
    EXPECT_TRUE(cell->leftImg()->isHidden());
    EXPECT_FALSE(cell->rightImg()->isHidden());
    EXPECT_EQ(cell->leftInfoLabel()->text(), "00:10:00");
    EXPECT_TRUE(sameColor(cell->leftInfoLabel()->textColor(), "0x333333"));
    EXPECT_EQ(cell->rightInfoLabel()->text(), "");

    // The two sides sit at a quarter and three quarters of the width.
    cell->layoutIfNeeded();
    const CGFloat width = cell->contentView()->bounds().width();
    EXPECT_NEAR(cell->leftInfoLabel()->center().x, width / 4, 0.5);
    EXPECT_NEAR(cell->rightInfoLabel()->center().x, width * 3 / 4, 0.5);
    EXPECT_NEAR(cell->rightImg()->center().x, width * 3 / 4, 0.5);

    // Hiding the time affects a label of its own; the info text beside the logo must come through
    // unchanged.
    const std::string before = cell->leftInfoLabel()->text();
    cell->setTimeHidden(true);
    EXPECT_TRUE(cell->timeLabel()->isHidden());
    EXPECT_EQ(cell->leftInfoLabel()->text(), before);
}

// The device model picks the height, not the width alone: iPhone8,1 and Simulator are both 375
// wide, yet only the first is scaled. The scaled part is 50 points times the screen height over
// 568, and 70 points are added in each case.
TEST_F(MatchDataTest, BanRowHeightFollowsTheScreenClass) {
    struct Case {
        const char* model;
        double width;
        float cellHeight;
    };
    const Case cases[] = {
        {"iPhone8,2", 414, 50.0f * 736.0f / 568.0f + 70},
        {"iPhone8,1", 375, 50.0f * 667.0f / 568.0f + 70},
        {"iPhone6,1", 320, 120},
        {"iPad4,1", 768, 120},
        {"Simulator", 375, 120},
    };
    for (const Case& c : cases) {
        useDevice(c.model, c.width);
        EXPECT_FLOAT_EQ(OVEsportGameOffDataBanCell::cellHeight(), c.cellHeight) << c.model;
    }
    // The loop ends on the Simulator row, so the device is set again before the literal is
    // compared. 50 * 736 / 568 = 64.78873, plus 70 gives 134.78873, a check that does not reuse
    // the table's formula.
    useDevice("iPhone8,2", 414);
    EXPECT_NEAR(OVEsportGameOffDataBanCell::cellHeight(), 134.78873, 1e-4);
}

TEST_F(MatchDataTest, BanRowShowsHeroesOfTheGameDatabaseInTheSideColour) {
    const auto known = OVDBHeroService::getByCode(101);
    // The name of this hero is read through the pointer below, so the test stops here if the
    // database has no entry for code 101.
    ASSERT_TRUE(known);
    auto window = New<UIWindow>();
    auto cell = laidOutCell<OVEsportGameOffDataBanCell>(OVEsportGameOffDataBanCell::cellHeight());
    // The collection view gets its tiles by being laid out in a visible window; the tiles are
    // fetched by index path further down.
    window->addSubview(cell);
    window->makeKeyAndVisible();
    std::vector<Ref<OVHeroModel>> tapped;
    cell->setTeamData(*makeTeam("霜刃战队", {}, {101, kUnknownHero}));
    cell->useLeftMainColor(false);
    cell->setClickHeroBlock([&](const Ref<OVHeroModel>& hero) { tapped.push_back(hero); });
    window->layoutIfNeeded();

    EXPECT_EQ(cell->banTeamLabel()->text(), "(霜刃战队)");
    EXPECT_EQ(cell->banTitleLabel()->text(), "BAN LIST");
    auto& collection = *cell->collectionView();
    // The unknown hero still takes up a tile; it is not dropped from the list.
    ASSERT_EQ(collection.numberOfItemsInSection(0), 2);
    auto first = std::dynamic_pointer_cast<OVGameHeroCell>(collection.cellForItemAtIndexPath(NSIndexPath(0, 0)));
    auto second = std::dynamic_pointer_cast<OVGameHeroCell>(collection.cellForItemAtIndexPath(NSIndexPath(0, 1)));
    // Either look-up can give null, when there is no tile at the path or when it is of another
    // class, so both are checked before use.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->titleLabel()->text(), known->name.value_or(""));
    EXPECT_TRUE(sameColor(first->titleLabel()->textColor(), "0x36a6fa"));
    EXPECT_TRUE(sameColor(first->imageView()->layer()->borderColor(), "0x36a6fa"));
    EXPECT_FLOAT_EQ(first->imageView()->layer()->borderWidth(), 2);
    EXPECT_EQ(second->imageView()->image()->name(), kPlaceholderImage);
    // The first picture starts 10 points from the left edge.
    EXPECT_NEAR(first->frame().minX(), 10, 1e-6);

    // The selection callback is called directly. The unknown hero comes first, while the list is
    // still empty, to show that the block is not run for it; the known hero then has to add
    // exactly one entry.
    cell->collectionViewDidSelectItemAtIndexPath(collection, NSIndexPath(0, 1));
    EXPECT_TRUE(tapped.empty());
    cell->collectionViewDidSelectItemAtIndexPath(collection, NSIndexPath(0, 0));
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0]->name, known->name);

    // Red for the first team, and on a cell never told.
    cell->useLeftMainColor(true);
    window->layoutIfNeeded();
    // The tile is fetched again after the colour change, since the collection view may show a
    // different tile object at the same path.
    first = std::dynamic_pointer_cast<OVGameHeroCell>(collection.cellForItemAtIndexPath(NSIndexPath(0, 0)));
    EXPECT_TRUE(sameColor(first->titleLabel()->textColor(), "0xd82a0f"));
    EXPECT_TRUE(sameColor(New<OVEsportGameOffDataBanCell>()->mainColor(), "0xd82a0f"));
}

TEST_F(MatchDataTest, BanTileOfAnUnknownHeroKeepsNoStaleName) {
    auto window = New<UIWindow>();
    auto cell = laidOutCell<OVEsportGameOffDataBanCell>(OVEsportGameOffDataBanCell::cellHeight());
    window->addSubview(cell);
    window->makeKeyAndVisible();
    cell->setTeamData(*makeTeam("赤焰龙骑", {}, {101}));
    cell->useLeftMainColor(true);
    window->layoutIfNeeded();
    auto& collection = *cell->collectionView();
    auto tile = std::dynamic_pointer_cast<OVGameHeroCell>(collection.cellForItemAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(tile);
    // Without a name on the tile at this point, the empty title expected after the reuse would
    // prove nothing.
    ASSERT_FALSE(tile->titleLabel()->text().empty());

    // The same tile is reused for a hero the database lacks.
    cell->setTeamData(*makeTeam("赤焰龙骑", {}, {kUnknownHero}));
    window->layoutIfNeeded();
    auto reused = std::dynamic_pointer_cast<OVGameHeroCell>(collection.cellForItemAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->titleLabel()->text(), "");
    EXPECT_EQ(reused->imageView()->image()->name(), kPlaceholderImage);
}

TEST_F(MatchDataTest, PlayerRowShowsFiguresAndTruncatedSharesOfTheOwnTeam) {
    const auto hero = OVDBHeroService::getByCode(102);
    ASSERT_TRUE(hero);
    // The figures are kills, deaths, assists, money, output, hero code and name. Both totals are
    // 10000, so the first player's 2789 is 27.89 percent and must read 27, where rounding would
    // give 28; the second's 7211 reads 72.
    auto left = makeTeam("霜刃战队", {{3, 1, 7, 2789, 2789, 102, "寒川"}, {0, 0, 0, 7211, 7211, 103, "落羽"}});
    auto right = makeTeam("赤焰龙骑", {{2, 0, 11, 5000, 0, kUnknownHero, "墨言"}});
    auto cell = laidOutCell<OVEsportGamePersonalDataCell>(OVEsportGamePersonalDataCell::cellHeight());

    cell->setLeftData(left.get(), right.get(), 0);
    EXPECT_EQ(cell->leftLabel1()->text(), "3-1-7");
    EXPECT_EQ(cell->leftLabel2()->text(), "输出:27%");
    EXPECT_EQ(cell->leftLabel3()->text(), "经济:27%");
    EXPECT_EQ(cell->leftName()->text(), "霜刃战队、寒川");
    EXPECT_EQ(cell->leftHeroCode(), 102);
    // A team whose players all have output 0, and one player holding all the money.
    EXPECT_EQ(cell->rightLabel1()->text(), "2-0-11");
    // The team's output total is zero, so the share has no valid division behind it and must come
    // out as 0.
    EXPECT_EQ(cell->rightLabel2()->text(), "输出:0%");
    EXPECT_EQ(cell->rightLabel3()->text(), "经济:100%");
    // An unknown hero keeps the placeholder; its figures still show.
    EXPECT_EQ(cell->rightImg()->image()->name(), kPlaceholderImage);
    EXPECT_EQ(cell->rightName()->text(), "赤焰龙骑、墨言");

    // The kill, death and assists colours.
    const auto figures = cell->leftLabel1()->attributedText();
    ASSERT_TRUE(figures);
    // The indexes are positions in "3-1-7": 0 is the kill figure, 1 a dash and 4 the assists. They
    // fit only while each figure has a single digit.
    EXPECT_TRUE(sameColor(figures->attributesAtIndex(0).foregroundColor, "0xd82a0f"));
    EXPECT_TRUE(sameColor(figures->attributesAtIndex(1).foregroundColor, "0x666666"));
    EXPECT_TRUE(sameColor(figures->attributesAtIndex(4).foregroundColor, "0x36a6fa"));

    std::vector<std::string> tapped;
    cell->setClickHeroBlock([&](const Ref<OVHeroModel>& h) { tapped.push_back(h->name.value_or("")); });
    cell->leftHeroTap();
    cell->rightHeroTap();
    // Both sides were tapped but one name is expected, because the right side's hero is not in the
    // database.
    EXPECT_EQ(tapped, std::vector<std::string>{hero->name.value_or("")});

    // Reused for a position only the first team has: the right side is cleared.
    cell->setLeftData(left.get(), right.get(), 1);
    EXPECT_EQ(cell->leftName()->text(), "霜刃战队、落羽");
    EXPECT_EQ(cell->leftLabel2()->text(), "输出:72%");
    EXPECT_EQ(cell->rightLabel1()->text(), "0-0-0");
    // A missing player leaves the caption without a number, unlike the "0%" of a player who is
    // there but has no output.
    EXPECT_EQ(cell->rightLabel2()->text(), "输出:");
    EXPECT_EQ(cell->rightLabel3()->text(), "经济:");
    EXPECT_EQ(cell->rightName()->text(), "");
    EXPECT_EQ(cell->rightHeroCode(), OVEsportGamePersonalDataCell::kNoHero);
    EXPECT_EQ(cell->rightImg()->image()->name(), kPlaceholderImage);
    // Emptied so that the name recorded by the earlier left tap cannot be mistaken for a result of
    // the next one.
    tapped.clear();
    cell->rightHeroTap();
    EXPECT_TRUE(tapped.empty());

    // No team at all.
    cell->setLeftData(nullptr, nullptr, 0);
    // The cell still held a hero from the calls before, so this also shows that null teams clear
    // the left side.
    EXPECT_EQ(cell->leftHeroCode(), OVEsportGamePersonalDataCell::kNoHero);
    EXPECT_EQ(cell->leftLabel1()->text(), "0-0-0");
}

TEST_F(MatchDataTest, PercentagesAreClampedAndTruncated) {
    struct Case {
        double share;
        long percent;
    };
    // The share is limited to the range 0 to 1 and the fraction is then cut off: 1.7 gives 100,
    // -0.3 gives 0 and 0.999 gives 99, so 100 is kept for a full share.
    const Case cases[] = {{0.2789, 27}, {1.0, 100}, {1.7, 100}, {-0.3, 0}, {0, 0}, {0.999, 99}};
    for (const Case& c : cases) EXPECT_EQ(OVEsportGamePersonalDataCell::percentOf(c.share), c.percent) << c.share;
}

TEST_F(MatchDataTest, ScoreHeaderShowsKillsDurationAndOneWinnerMark) {
    struct Case {
        std::int64_t duration;
        const char* text;
    };
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds; 599 are 9 minutes and 59
    // seconds. Each part is padded to two digits.
    const Case durations[] = {
        {3725, "TIME: 01:02:05"}, {36000, "TIME: 10:00:00"}, {0, "TIME: 00:00:00"}, {599, "TIME: 00:09:59"}};
    for (const Case& c : durations) EXPECT_EQ(OVEsportGameDataTopView::durationText(c.duration), c.text);

    auto header = New<OVEsportGameDataTopView>(CGRect{0, 0, 375, 115});
    header->layoutIfNeeded();
    // Both marks are visible before any data is set, so the first case, with no winner, shows that
    // setLeftData hides them.
    EXPECT_FALSE(header->leftWinIcon()->isHidden());
    EXPECT_FALSE(header->rightWinIcon()->isHidden());

    struct Marks {
        bool leftWon, rightWon, leftShown, rightShown;
    };
    // If both teams are flagged as winners, the left one takes the mark, so two marks are not
    // shown together.
    const Marks marks[] = {{false, false, false, false}, {true, true, true, false}, {false, true, false, true},
                           {true, false, true, false}};
    // The same header serves all the cases, and the mark moves from none to left, to right and
    // back to left, so one left over from the previous case would fail the check.
    for (const Marks& m : marks) {
        auto left = makeTeam("霜刃战队");
        auto right = makeTeam("赤焰龙骑");
        left->isWin = m.leftWon;
        right->isWin = m.rightWon;
        left->killAmount = 21;
        right->killAmount = 9;
        left->duration = 3725;
        // Differs from the left team's duration on purpose: the expected 01:02:05 is 3725 seconds,
        // which shows that the header takes the left team's value.
        right->duration = 10;
        header->setLeftData(*left, *right);
        EXPECT_EQ(!header->leftWinIcon()->isHidden(), m.leftShown);
        EXPECT_EQ(!header->rightWinIcon()->isHidden(), m.rightShown);
        EXPECT_EQ(header->matchTime()->text(), "TIME: 01:02:05");
        EXPECT_EQ(header->leftScore()->text(), "21");
        EXPECT_EQ(header->rightScore()->text(), "9");
        EXPECT_EQ(header->leftTeamName()->text(), "霜刃战队");
        // This label is separate from the kill count in leftScore and stays empty when only match
        // data is given.
        EXPECT_EQ(header->leftTeamScore()->text(), "");
        EXPECT_EQ(header->leftTeamIcon()->image()->name(), kPlaceholderImage);
    }
    header->layoutIfNeeded();
    EXPECT_NEAR(header->vsIcon()->frame().minY(), 30, 1e-6);
    EXPECT_NEAR(header->leftTeamIcon()->frame().minX(), 30, 1e-6);
    // The icon keeps 30 points to the right edge as the left one does to its own: 375 - 30 = 345.
    EXPECT_NEAR(header->rightTeamIcon()->frame().maxX(), 345, 1e-6);
}

}  // namespace
