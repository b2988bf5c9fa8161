// The rows and small views of the records pages: tiers and stars of the
// mode rows, the not-played texts, the area dropdown, the section strip,
// the player record row and the hero strip.
#include <gtest/gtest.h>

#include <limits>

#include "RecordPagesTestSupport.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/RunLoop.h"
#include "gamedata/record/cells/OVGameGainsCell.h"
#include "gamedata/record/cells/OVGameRankTier.h"
#include "gamedata/record/cells/OVNormalUseHeroCell.h"
#include "gamedata/record/cells/OVPersonalGameModelItemCell.h"
#include "gamedata/record/pages/OVPersonalNoPlayVC.h"
#include "gamedata/record/views/OVGameGainsSectionView.h"
#include "gamedata/record/views/OVGameServerTableView.h"
#include "gamedata/record/views/OVPersonalNormalUseHeroExtendView.h"
#include "gamedata/record/views/OVPersonalNormalUseHeroView.h"
#include "support/ViewShots.h"
#include "uikit/UIApplication.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVPersonalNoneDataView.h"

namespace {

using recordpagestest::imageName;

// Expected picture names pass through here unchanged: imageName already cuts a shown name down to
// the part after its last slash, so both sides of a comparison are bare names.
std::string bundled(const std::string& name) { return name; }

// The table fits tiers of 300 points counted from 1300, with one star per 100 points inside a
// tier. For 2799, 1499 points above 1300 hold four full tiers, giving tier 5, and the remaining
// 299 give star 3. Everything below 1300, negative ratings included, is tier 0 with no stars. From
// 2800 on the tier stays 6 and the stars stop at 3, so 99999 reads the same as 3000.
TEST(RecordRankTierTest, TiersAndStarsOfRatings) {
    struct Case {
        std::int64_t rating, tier, stars;
    };
    const Case cases[] = {{-5, 0, 0},   {0, 0, 0},    {1200, 0, 0}, {1299, 0, 0}, {1300, 1, 1}, {1399, 1, 1},
                          {1400, 1, 2}, {1500, 1, 3}, {1599, 1, 3}, {1600, 2, 1}, {2200, 4, 1}, {2799, 5, 3},
                          {2800, 6, 1}, {2950, 6, 2}, {3000, 6, 3}, {99999, 6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(OVGameRankTier::tierOf(c.rating), c.tier);
        EXPECT_EQ(OVGameRankTier::starsOf(c.rating, c.tier), c.stars);
    }
    // The tier is passed in rather than worked out again, so it can disagree with the rating. 1500
    // earns three stars with its own tier 1, but tier 9, beyond the top tier 6, must give none.
    EXPECT_EQ(OVGameRankTier::starsOf(1500, 9), 0);
}

class ModeRowTest : public ::testing::Test, public recordpagestest::RecordScreen {
protected:
    // The row is never put in a window; the tests read its labels and pictures straight after the
    // setters. GoogleTest builds a new fixture per test, so no state carries over between tests,
    // only between the steps of one.
    Ref<OVPersonalGameModelItemCell> row = New<OVPersonalGameModelItemCell>(UITableViewCellStyle::Default, "row");
    // A hidden star is reported as "hidden" whatever picture it still holds, so a row that hides
    // its stars can't be mistaken for one that shows gray ones.
    std::vector<std::string> stars() const {
        std::vector<std::string> names;
        for (const auto& star : row->stars()) names.push_back(star->isHidden() ? "hidden" : imageName(star));
        return names;
    }
};

TEST_F(ModeRowTest, RatedModesShowRatingBadgeAndStars) {
    const auto gray = bundled("personal_game_rank_star_gray");
    const auto light = bundled("personal_game_rank_star_light");
    struct Case {
        std::int64_t mode, rating;
        const char* name;
        const char* badge;
        std::vector<std::string> stars;
        bool tips;
    };
    // Badge and stars follow the rating rules tested above: 1450 is tier 1 with 150 points into
    // it, hence two light stars, while 1200 is tier 0 and all gray. Only mode 1106 shows the two
    // tip labels. Because one row serves all cases in turn, the 1107 case after it also proves
    // that the tips are hidden again.
    const Case cases[] = {
        {1101, 1200, "苍澜石阵", "personal_game_rank_0", {gray, gray, gray}, false},
        {1106, 2200, "名宿角斗", "personal_game_rank_4", {light, gray, gray}, true},
        {1107, 1450, "晚霞要塞", "personal_game_rank_1", {light, light, gray}, false},
        {1102, 3100, "裂风谷地", "personal_game_rank_6", {light, light, light}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        row->setGameMode(c.mode);
        row->setGameRank(c.rating);
        EXPECT_EQ(row->mode()->text(), c.name);
        EXPECT_EQ(row->level()->text(), "等级分 " + std::to_string(c.rating));
        EXPECT_EQ(imageName(row->logo()), bundled(c.badge));
        EXPECT_EQ(stars(), c.stars);
        EXPECT_EQ(!row->tipLabel()->isHidden(), c.tips);
        EXPECT_EQ(!row->tipLabel2()->isHidden(), c.tips);
    }
}

TEST_F(ModeRowTest, PveModeShowsBattlePowerWithoutStarsAndUnknownModesChangeNothing) {
    row->setGameMode(1116);
    row->setGameRank(0);
    EXPECT_EQ(row->mode()->text(), "RPG副本");
    EXPECT_EQ(row->level()->text(), "平均战斗力 0");
    EXPECT_EQ(imageName(row->logo()), bundled("personal_honor_icon_rpg"));
    EXPECT_EQ(stars(), (std::vector<std::string>{"hidden", "hidden", "hidden"}));
    EXPECT_TRUE(row->tipLabel()->isHidden());

    // The row still holds the texts of mode 1116 here, which is what makes the check meaningful:
    // code 1104 is stored, yet the earlier title must stay.
    row->setGameMode(1104);
    EXPECT_EQ(row->gameMode(), 1104);
    EXPECT_EQ(row->mode()->text(), "RPG副本");
}

TEST(RecordNoPlayTest, NotPlayedTextsByMode) {
    // Code 1103 has no text of its own and must leave the tip empty rather than show another
    // mode's name.
    const std::pair<std::int64_t, const char*> cases[] = {{1101, "您还没玩过苍澜石阵哟~"}, {1102, "您还没玩过裂风谷地哟~"},
                                                          {1106, "您还没玩过名宿角斗哟~"}, {1107, "您还没玩过晚霞要塞哟~"},
                                                          {1116, "您还没玩过RPG副本哟~"},  {1103, ""}};
    recordpagestest::RecordScreen screen;
    for (const auto& [code, text] : cases) {
        auto page = New<OVPersonalNoPlayVC>();
        // The code is set before show puts the page on screen, so the text is already decided when
        // the page is first laid out. Each show replaces the window and navigation controller of
        // the shared screen.
        page->setModeCode(code);
        screen.show(page);
        EXPECT_EQ(page->noneDataView()->tip1()->text(), text) << code;
        EXPECT_EQ(page->title(), "");
    }
}

// The fixture is itself the dropdown's delegate and records the picked names in order, so an empty
// list means that no choice was reported.
class DropdownTest : public ::testing::Test, public recordpagestest::RecordScreen, public OVGameServerTableViewDelegate {
protected:
    std::vector<std::string> picked;
    void gameServerViewDidselectServer(OVGameServerTableView&, const std::string& name) override {
        picked.push_back(name);
    }
    // Opens a dropdown over a fresh blank page. The anchor rect ends at y = 64 + 40 = 104, where
    // the panel has to start, and 180 is the panel's width. Run loop time is passed and the layout
    // forced before returning, so callers read settled frames.
    Ref<OVGameServerTableView> open(std::vector<std::string> names) {
        show(New<UIViewController>());
        auto dropdown = New<OVGameServerTableView>();
        dropdown->setServerDatas(std::move(names));
        dropdown->showAtRect(CGRect{0, 64, 375, 40}, 180);
        RunLoop::main().advance(0.35);
        window->layoutIfNeeded();
        return dropdown;
    }
    // The dropdown holds its delegate weakly.
    std::shared_ptr<DropdownTest> keep{this, [](DropdownTest*) {}};
    // GoogleTest owns the fixture, so keep has a deleter that does nothing. It must live as long
    // as the fixture: a shared pointer made only for the setDelegate call would expire at once and
    // leave the weak delegate empty.
    const std::shared_ptr<DropdownTest>& self() const { return keep; }
};

TEST_F(DropdownTest, PanelHeightFollowsTheNamesUpToSevenRowsAndMoreScroll) {
    struct Case {
        std::size_t names;
        double height;
        bool scrolls;
    };
    // Rows are 35 points high: three names give 105 and seven give 245. Nine names keep the height
    // of seven and turn scrolling on. An empty list still gets 70, the height of two rows.
    const Case cases[] = {{0, 70, false}, {3, 105, false}, {7, 245, false}, {9, 245, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < c.names; ++i) names.push_back("区" + std::to_string(i + 1));
        auto dropdown = open(names);
        EXPECT_EQ(dropdown->panel()->frame().height(), c.height);
        EXPECT_EQ(dropdown->panel()->frame().width(), 180);
        EXPECT_EQ(dropdown->panel()->frame().minY(), 104);
        EXPECT_EQ(dropdown->tableView()->isScrollEnabled(), c.scrolls);
        dropdown->dismiss();
        // The dropdown is expected to have left its superview only after this run loop time, not
        // directly after dismiss.
        RunLoop::main().advance(0.35);
        EXPECT_EQ(dropdown->superview(), nullptr);
    }
}

TEST_F(DropdownTest, TheNinthAreaCanBePickedAfterScrolling) {
    std::vector<std::string> names;
    for (int i = 1; i <= 9; ++i) names.push_back("区" + std::to_string(i));
    auto dropdown = open(names);
    dropdown->setDelegate(self());
    auto table = dropdown->tableView();
    // Index 8 is the ninth row, which lies below the seven the panel can show. Scrolling without
    // animation and then laying out brings its cell on screen, where the driver can find the text
    // to tap.
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(8, 0), UITableViewScrollPosition::Bottom, false);
    window->layoutIfNeeded();
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("区9"));
    EXPECT_EQ(picked, std::vector<std::string>{"区9"});
    RunLoop::main().advance(0.35);
    // Nothing here calls dismiss, so the pick itself must have closed the dropdown.
    EXPECT_EQ(dropdown->superview(), nullptr);
}

TEST_F(DropdownTest, SameNameTwiceMarksTheFirstAndTheBackdropClosesWithoutChoice) {
    auto dropdown = open({"1区·暮雨", "9区·霜岭", "1区·暮雨"});
    dropdown->setDelegate(self());
    dropdown->setSelectedServer("1区·暮雨");
    const auto selected = dropdown->tableView()->indexPathForSelectedRow();
    ASSERT_TRUE(selected.has_value());
    // The name stands in rows 0 and 2, and the first match wins. The unknown name set next must
    // neither clear nor move that selection.
    EXPECT_EQ(selected->row(), 0);
    dropdown->setSelectedServer("不在列表");
    EXPECT_EQ(dropdown->tableView()->indexPathForSelectedRow()->row(), 0);
    writeViewShot(window, "records_dropdown");

    UITestDriver driver;
    ASSERT_TRUE(driver.tap(dropdown->background()));
    RunLoop::main().advance(0.35);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(dropdown->superview(), nullptr);
}

// A hero's share of the games is shown within 0 and 100 per cent, whatever
// counts the server sends.
TEST(MostUsedHeroShareTest, SharesStayWithinZeroAndAHundredPerCent) {
    struct Case {
        std::int64_t amount;
        std::int64_t total;
        const char* shown;
    };
    // 7 of 5 would be 140 per cent and is cut to 100; a negative amount or a negative total gives
    // 0. The two limits of the 64-bit range guard the arithmetic: multiplying the largest count by
    // 100 as an integer would overflow before any clamping could help.
    for (const Case& c : {Case{1, 3, "33.3%"}, Case{7, 5, "100.0%"}, Case{0, 9, "0.0%"}, Case{-5, 10, "0.0%"},
                          Case{5, -10, "0.0%"}, Case{std::numeric_limits<std::int64_t>::min(), 10, "0.0%"},
                          Case{std::numeric_limits<std::int64_t>::max(), 1, "100.0%"}}) {
        SCOPED_TRACE(std::to_string(c.amount) + "/" + std::to_string(c.total));
        EXPECT_EQ(OVPersonalNormalUseHeroExtendView::shareText(c.amount, c.total), c.shown);
    }
}

TEST(RecordSectionViewTest, EmptyTextsKeepTheChainGaps) {
    recordpagestest::RecordScreen screen;
    auto strip = New<OVGameGainsSectionView>();
    screen.host(strip, CGRect{0, 100, 375, 35});
    strip->setTitle("", "", "", "", "");
    screen.window->layoutIfNeeded();
    // The strip is laid out from its right edge: 375 less a margin of 10 puts the money label's
    // end at 365. The other positions are checked relative to their neighbour, 5 points between
    // icon and label and 10 between pairs, so the gaps must hold even when the labels have no text
    // to give them width.
    EXPECT_EQ(strip->moneyLabel()->frame().maxX(), 365);
    EXPECT_EQ(strip->moneyImgView()->frame().width(), 10);
    EXPECT_EQ(strip->moneyImgView()->frame().maxX(), strip->moneyLabel()->frame().minX() - 5);
    EXPECT_EQ(strip->assistLabel()->frame().maxX(), strip->moneyImgView()->frame().minX() - 10);
    EXPECT_EQ(strip->killImgView()->frame().maxX(), strip->killLabel()->frame().minX() - 5);
    strip->setTitle("最近", "3", "1", "7", "1200");
    EXPECT_EQ(strip->titleLabel()->text(), "最近");
    EXPECT_EQ(strip->moneyLabel()->text(), "1200");
    EXPECT_FALSE(writeViewShot(strip, "records_section_strip").empty());
}

TEST(RecordGameGainsCellTest, ItemsMvpAndHonoursFillTheirSlots) {
    auto cell = New<OVGameGainsCell>(UITableViewCellStyle::Default, "gains");
    const auto item = UIImage_Orvyn::ovImageNamed("personal_mvp_icon");
    const auto honour = UIImage_Orvyn::ovImageNamed("personal_pd_icon");
    ASSERT_TRUE(item && honour);
    struct Case {
        std::size_t items, honours;
    };
    // One cell is filled three times, as a reused table cell would be. The last case with no items
    // and no honours therefore checks that pictures from the fill before are cleared, and larger
    // counts must not disturb the slots that exist.
    for (const auto& c : {Case{3, 2}, Case{9, 7}, Case{0, 0}}) {
        SCOPED_TRACE(c.items);
        cell->setprofileImg(nullptr, "LV12", "青岚客", "5", "2", "9", std::vector<Ref<UIImage>>(c.items, item), item,
                            std::vector<Ref<UIImage>>(c.honours, honour));
        for (std::size_t i = 0; i < OVGameGainsCell::kSlots; ++i) {
            EXPECT_EQ(cell->equitArray()[i]->image() != nullptr, i < c.items) << i;
            EXPECT_EQ(cell->honorArray()[i]->image() != nullptr, i < c.honours) << i;
        }
        // The MVP picture is a separate argument, so it has to be there even when both lists are
        // empty.
        EXPECT_EQ(cell->mvpImgView()->image(), item);
        EXPECT_EQ(cell->levelLabel()->text(), "LV12");
        EXPECT_EQ(cell->killLabel()->text(), "5");
    }
    EXPECT_EQ(OVGameGainsCell::getHeight(), 80);
}

class HeroStripTest : public ::testing::Test,
                      public recordpagestest::RecordScreen,
                      public OVPersonalNormalUseHeroViewDelegate {
protected:
    std::vector<std::string> tapped;
    int tipTaps = 0;
    // An item is either a text or something else; texts are recorded as they are and anything else
    // as "hero", so the test can tell which kind came through.
    void personalNormalUseHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroView&, const OVNormalUseHeroItem& item) override {
        tapped.push_back(std::holds_alternative<std::string>(item) ? std::get<std::string>(item) : "hero");
    }
    void personalNormalUseHeroViewTipTap(OVPersonalNormalUseHeroView&) override { ++tipTaps; }
    // The strip holds its delegate weakly.
    std::shared_ptr<HeroStripTest> keep{this, [](HeroStripTest*) {}};
    // As with the dropdown, the member keeps the weak delegate reference alive without owning the
    // fixture.
    const std::shared_ptr<HeroStripTest>& self() const { return keep; }
};

TEST_F(HeroStripTest, TextItemsShowTheirPictureAndReachTheDelegateAndAnEmptyStripShowsItsTip) {
    auto strip = New<OVPersonalNormalUseHeroView>();
    host(strip, CGRect{0, 100, 375, 90});
    strip->setDelegate(self());
    strip->setNormalUseHeros({std::string("personal_mvp_icon"), std::string("personal_pd_icon")});
    window->layoutIfNeeded();
    // The collection view is laid out on its own so that its cells exist; cellForItemAtIndexPath
    // returns nothing for an item that has no visible cell.
    strip->collectionView()->layoutIfNeeded();
    EXPECT_TRUE(strip->tipLabel()->isHidden());
    auto first = std::dynamic_pointer_cast<OVNormalUseHeroCell>(
        strip->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(imageName(first->imageView()), bundled("personal_mvp_icon"));
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(first));
    // The delegate receives the item's own text, the same string the cell used to look up its
    // picture.
    EXPECT_EQ(tapped, std::vector<std::string>{"personal_mvp_icon"});

    strip->setNormalUseHeros({});
    window->layoutIfNeeded();
    strip->collectionView()->layoutIfNeeded();
    EXPECT_FALSE(strip->tipLabel()->isHidden());
    EXPECT_EQ(strip->tipLabel()->text(), "好久都没玩游戏,都已经不知道你现在会什么了");
    // A tap on the tip goes to its own delegate method, which is counted apart from the hero taps.
    ASSERT_TRUE(driver.tap(strip->tipLabel()));
    EXPECT_EQ(tipTaps, 1);
}

}  // namespace
