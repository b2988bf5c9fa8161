// The PVE guide against the shipped game database: the home grid (sections,
// tiles and taps, whatever the types hold), the conditions text as a table,
// the map detail with its modes and bosses, the mode pages by device class,
// the honour pages and the honour shop.
#include <algorithm>
#include <string>
#include <vector>

#include "GameDataTestSupport.h"
#include "6_util/NSBundle+Orvyn.h"
#include "8_db/pve/OVDBPveService.h"
#include "core/Value.h"
#include "gamedata/browser/pve/OVGameRPGCell.h"
#include "gamedata/browser/pve/OVGameRPGViewController.h"
#include "gamedata/browser/pve/OVGameRaidCjyyViewController.h"
#include "gamedata/browser/pve/OVGameRaidDetailViewController.h"
#include "gamedata/browser/pve/OVGameRaidHonorDescCell.h"
#include "gamedata/browser/pve/OVGameRaidHonorDescViewController.h"
#include "gamedata/browser/pve/OVGameRaidHonorGoodsViewController.h"
#include "gamedata/browser/pve/OVGameRaidHonorRewardCell.h"
#include "gamedata/browser/pve/OVGameRaidMhlyViewController.h"
#include "gamedata/browser/pve/OVGameRaidMwcyViewController.h"
#include "gamedata/browser/pve/OVGameRaidSegment.h"
#include "gamedata/browser/pve/OVGameRaindHonorListViewController.h"
#include "gamedata/browser/pve/OVGameRaindZjkyViewController.h"
#include "gamedata/browser/pve/OVPveConditionsText.h"
#include "gamedata/browser/pve/OVPvePictures.h"
#include "gamedata/browser/shared/OVGameAdsBanner.h"
#include "news/OVInfoCacheUtil.h"
#include "uikit/CALayer.h"
#include "uikit/CarouselView.h"
#include "uikit/UIButton.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using gamedatatest::GameDataTest;
using Kind = OVGameRPGViewController::Tile::Kind;

namespace {

// Looks expected texts up instead of spelling them out, so the checks follow whichever string
// table is in use.
std::string text(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// Only the code is set; whatever else the detail page shows must come from the database.
Ref<OVPveMapModel> mapWithCode(std::int64_t code) {
    auto map = New<OVPveMapModel>();
    map->code = code;
    return map;
}

class PveGuideTest : public GameDataTest {
protected:
    // Shows a fresh home page and waits until its types are loaded. The wait uses EXPECT because
    // ASSERT can only be used in functions returning void. A database without types would never
    // satisfy it, so tests of that case open the page themselves.
    Ref<OVGameRPGViewController> openHome() {
        auto page = New<OVGameRPGViewController>();
        show(page);
        EXPECT_TRUE(waitFor([&] { return !page->dataArray().empty(); }));
        return page;
    }
    // Sets the map before the page is shown, since showing it is what loads the data. There is no
    // wait here: callers read the loaded models straight after the call.
    Ref<OVGameRaidDetailViewController> openDetail(std::int64_t code) {
        auto page = New<OVGameRaidDetailViewController>();
        page->setMapModel(mapWithCode(code));
        show(page);
        return page;
    }
    // What a tap on a tile of the home pushed: the class name or "detail <code>".
    std::string tapTile(OVGameRPGViewController& home, NSInteger section, NSInteger row) {
        // Returns to the root first, so a page left by the previous tap is not mistaken for the
        // result of this one. The home page has to be the root for this to work.
        navigation->popToRootViewControllerAnimated(false);
        home.collectionViewDidSelectItemAtIndexPath(*home.collectionView(), NSIndexPath::indexPathForItem(row, section));
        auto top = navigation->topViewController();
        // If the home is still on top, the tap opened nothing.
        if (top.get() == &home) return "nothing";
        EXPECT_TRUE(top->hidesBottomBarWhenPushed());
        if (auto detail = std::dynamic_pointer_cast<OVGameRaidDetailViewController>(top)) {
            // Detail pages share one class, so the map code is added to tell them apart, as in
            // "detail 301".
            return "detail " + std::to_string(detail->mapModel()->code);
        }
        return top->className();
    }
};


TEST_F(PveGuideTest, TheHomeShowsEveryTypeWithTilesThatOpenWhatTheyShow) {
    auto home = openHome();
    // Types 冒险 (1), 挑战 (2), 活动 (3), 即将开放 (4) under the banner.
    ASSERT_EQ(home->numberOfSectionsInCollectionView(*home->collectionView()), 5);
    // Titles and opens run in parallel: the tile at row i must show titles[i] and open opens[i].
    struct Case {
        NSInteger section;
        std::vector<std::string> titles;
        std::vector<std::string> opens;
    };
    const Case cases[] = {
        {1, {"幽影森林", "沉没神殿", "沉没神殿(英雄)", "星落荒原", "寒霜要塞"},
         {"detail 301", "detail 307", "detail 308", "detail 313", "detail 305"}},
        {2, {"熔火峡谷", "熔火峡谷(英雄)", "风暴之巅", text("Rpg_honorStore"), text("Rpg_honorLevel")},
         {"detail 303", "detail 304", "detail 309", "OVGameRaidHonorGoodsViewController",
          "OVGameRaidHonorDescViewController"}},
        {3, {text("Rpg_zjky"), text("Rpg_mhly")}, {"OVGameRaindZjkyViewController", "OVGameRaidMhlyViewController"}},
        // A type without maps of its own still offers the daily map.
        {4, {"寒霜要塞"}, {"detail 305"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        const auto tiles = home->tilesOfSection(c.section);
        // A different count ends the test here, before the tiles are compared one by one.
        ASSERT_EQ(home->collectionViewNumberOfItemsInSection(*home->collectionView(), c.section),
                  static_cast<NSInteger>(c.titles.size()));
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            EXPECT_EQ(tiles[i].title, c.titles[i]);
            EXPECT_EQ(tapTile(*home, c.section, static_cast<NSInteger>(i)), c.opens[i]) << i;
        }
    }
    // Beyond the tiles and on the banner nothing opens.
    EXPECT_EQ(tapTile(*home, 3, 2), "nothing");
    EXPECT_EQ(tapTile(*home, 0, 0), "nothing");
    EXPECT_EQ(tapTile(*home, 9, 0), "nothing");
}

TEST_F(PveGuideTest, TileCellsShowTheirPicturesAndAFingerOpensTheFirstMap) {
    auto home = openHome();
    window->layoutIfNeeded();
    // Asks the data source directly for the cell, so it need not be on screen.
    auto cell = std::dynamic_pointer_cast<OVGameRPGCell>(home->collectionViewCellForItemAtIndexPath(
        *home->collectionView(), NSIndexPath::indexPathForItem(0, 3)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), text("Rpg_zjky"));
    ASSERT_TRUE(cell->imageView()->image());
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("幽影森林"));
    driver.wait(0.5);
    auto detail = std::dynamic_pointer_cast<OVGameRaidDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // Reads the model loaded by the page, not the one passed in, which shows that the map was
    // found in the database.
    EXPECT_EQ(detail->pveMapModel()->code, 301);
}

// Which page opens depends on the map's name, not its code: 303 and 309 are renamed to two of the
// modes and open the mode pages, while 304 between them keeps its name and still opens the detail.
TEST_F(PveGuideTest, HonourTypeMapsThatAreModesOpenTheirModePages) {
    // The names are changed before the home opens, because the page reads them while loading.
    execute("update PVE_map set name = '迷雾残垣' where code = 303");
    execute("update PVE_map set name = '赤金原野' where code = 309");
    auto home = openHome();
    EXPECT_EQ(tapTile(*home, 2, 0), "OVGameRaidMwcyViewController");
    EXPECT_EQ(tapTile(*home, 2, 2), "OVGameRaidCjyyViewController");
    EXPECT_EQ(tapTile(*home, 2, 1), "detail 304");
}

TEST_F(PveGuideTest, HeadersRenameTheLifengTypeAndAnEmptyTableLeavesTheBanner) {
    execute("update PVE_map_type set name = '礪鋒戰域' where code = 4");
    auto home = openHome();
    // Type 4 is shown in section 4, since the banner takes section 0.
    auto header = home->collectionViewViewForSupplementaryElementOfKind(
        *home->collectionView(), UICollectionElementKindSectionHeader, NSIndexPath::indexPathForItem(0, 4));
    // Searches the dumped view tree for the text, so the check does not depend on which label
    // inside the header holds it.
    EXPECT_NE(UITestDriver::dumpView(*header).find(text("Rpg_lifengRaid")), std::string::npos);

    execute("delete from PVE_map_type");
    // Opened by hand because openHome waits for a list of types that is not empty, and here it
    // stays empty.
    auto empty = New<OVGameRPGViewController>();
    show(empty);
    // The daily map is read with the types: once it is there, so are they.
    ASSERT_TRUE(waitFor([&] { return empty->mryxMapModel() != nullptr; }));
    // Only the banner section is left.
    EXPECT_EQ(empty->numberOfSectionsInCollectionView(*empty->collectionView()), 1);
}

// A tile is half of the width left after 60 points of spacing, and its height is 0.55 of that plus
// a band for the title. At 375 points this gives 157.5 wide and 86.625 + 17 = 103.625 high; at 320
// points it gives 130 wide and 71.5 + 15 = 86.5 high.
TEST_F(PveGuideTest, TileAndBannerSizesFollowTheDevice) {
    struct Case {
        const char* model;
        double width;
        double band;
    };
    for (const Case& c : {Case{"iPhone8,1", 375, 17}, Case{"iPhone8,2", 414, 19}, Case{"Watch9,9", 320, 15}}) {
        // The device has to be set before the size is asked for, because the band depends on the
        // model and not only on the width passed in.
        useDevice(c.model, c.width);
        const CGSize tile = OVGameRPGViewController::mapTileSize(c.width);
        const double w = (c.width - 60) / 2;
        EXPECT_DOUBLE_EQ(tile.width, w) << c.model;
        EXPECT_DOUBLE_EQ(tile.height, w * 0.55 + c.band) << c.model;
    }
    useDevice("iPhone8,1", 375);
    auto home = openHome();
    auto banner = home->collectionViewLayoutSizeForItemAtIndexPath(*home->collectionView(),
                                                                    *home->collectionView()->collectionViewLayout(),
                                                                    NSIndexPath::indexPathForItem(0, 0));
    // The banner fits between the section's insets.
    EXPECT_DOUBLE_EQ(banner->width, 375 - 30);
}

TEST_F(PveGuideTest, TheBannerComesFromTheRaidChannelAndIsCached) {
    gamedatatest::FreeHeroNewsSearch::shared().reset(3);
    auto home = openHome();
    ASSERT_TRUE(waitFor([&] { return home->banner()->ads().size() == 3; }));
    EXPECT_TRUE(home->banner()->carousel()->autoScroll());
    EXPECT_TRUE(OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode("139978").is_object());
    // Calls the carousel's delegate method directly, so the test does not depend on which slide is
    // showing while the carousel scrolls by itself.
    home->cycleScrollViewDidSelectItemAtIndex(*home->banner()->carousel(), 1);
    EXPECT_EQ(navigation->topViewController()->className(), "OVInfoAdsDetailViewController");
}

// Two kinds of nothing are kept apart. A missing value or text that is not JSON gives no result at
// all, while valid JSON without a usable condition gives the text for no conditions.
TEST_F(PveGuideTest, ConditionsReadAsLines) {
    // The shown column is optional as well, so a case can demand the absence of a result and not
    // merely an empty string.
    struct Case {
        std::optional<std::string> json;
        std::optional<std::string> shown;
    };
    const std::string none = text("Rpg_detailNoneCondition");
    // Strength comes first and the scores follow in a fixed order, whatever their order in the
    // JSON: KFScore is written before SXScore although it is given second. Zero or negative
    // amounts are dropped. NeedItem must be a whole number that names a known item, so 999, "3"
    // and 3.5 each add no line, and neither does a map code that does not exist, even at the
    // largest 64-bit value.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"not json", std::nullopt},
        {"{\"NeedStrength\": 0}", none},
        {"[1, 2]", none},
        {"{}", none},
        {"{\"NeedStrength\": 5000, \"NeedScore\": {\"TGScore\": 3}}",
         "5000" + text("Rpg_detailNeedStrength") + "\n3" + text("Rpg_detailPower2*")},
        {"{\"NeedScore\": {\"SXScore\": 20, \"KFScore\": 100}}",
         "100" + text("Rpg_detailPower1*") + "\n20" + text("Rpg_detailPower3*")},
        {"{\"NeedItem\": 3}", text("Rpg_detailNeedItem") + "战利品3号"},
        {"{\"NeedItem\": 999}", none},
        {"{\"NeedItem\": \"3\"}", none},
        {"{\"NeedItem\": 3.5}", none},
        {"{\"NeedUnlockMap\": 301, \"NeedStrength\": -2}", text("Rpg_detailConditon") + "幽影森林"},
        {"{\"NeedUnlockMap\": 9223372036854775807}", none},
    };
    for (const auto& c : cases) {
        // The JSON is added to the failure message, with NULL standing for the case without a
        // value.
        EXPECT_EQ(OVPveConditionsText::textForConditions(c.json), c.shown) << c.json.value_or("NULL");
    }
}

TEST(PvePicturesTest, OnlyPlainFileNamesReachTheBundle) {
    // Rejected are the empty name, the two dot names, both kinds of slash and a double dot
    // anywhere, even inside a name such as the last one.
    for (const char* bad : {"", ".", "..", "../map301.png", "a/b.png", "a\\b.png", "x..png"}) {
        EXPECT_FALSE(OVPvePictures::isPlainFileName(bad)) << bad;
    }
    // The length of 8 is passed explicitly because the literal contains a zero byte. Without it
    // the string would end after "map" and the zero byte would never be tested.
    EXPECT_FALSE(OVPvePictures::isPlainFileName(std::string("map\0.png", 8)));
    EXPECT_TRUE(OVPvePictures::isPlainFileName("map301.png"));
    // The picture lookup has to apply the same rule itself: a name that climbs out of its folder
    // yields null instead of an image.
    EXPECT_EQ(OVPvePictures::imageNamed(std::string("../../etc/passwd")), nullptr);
}

// Opening map 301 also loads its hero version, 302, but fills the page from the normal one. The
// first boss is chosen without a tap, and the suggested heroes and the skill labels follow that
// boss.
TEST_F(PveGuideTest, TheDetailShowsTheNormalMapItsFirstBossAndConditions) {
    auto page = openDetail(301);
    ASSERT_TRUE(page->pveMapModel());
    ASSERT_TRUE(page->heroPveMapModel());
    EXPECT_EQ(page->heroPveMapModel()->code, 302);
    EXPECT_EQ(page->title(), text("Rpg_detailTitle"));
    EXPECT_EQ(page->passArrayData().size(), 3u);
    ASSERT_EQ(page->bossArrayData().size(), 2u);
    EXPECT_EQ(page->bossArrayData()[0]->code, 1);
    EXPECT_EQ(page->dropArrayData().size(), 2u);
    EXPECT_EQ(page->suggestArrayData().size(), page->bossArrayData()[0]->recommendedHeros->size());
    EXPECT_EQ(page->leftSkillLabels()[0]->text(), "技能1");
    EXPECT_EQ(page->rightSkillLabels()[2]->text(), "首领1的第3个技能");
    // The labels exist whether or not there is a skill for them. This boss fills the first three,
    // and the fourth has to be empty rather than keep a default text.
    EXPECT_EQ(page->leftSkillLabels()[3]->text(), "");
    EXPECT_EQ(page->raidConditionView()->text(), "6" + text("Rpg_detailNeedStrength"));
    // The switch is visible because a hero version was found.
    EXPECT_FALSE(page->segmentControl()->isHidden());
}

// Walks one page through boss and mode changes and reads the first skill after each, because its
// text names the boss it belongs to.
TEST_F(PveGuideTest, ModesAndBossesRefillThePage) {
    auto page = openDetail(301);
    UICollectionView& bosses = *page->bossCollectView();
    // The second boss of the normal map.
    page->collectionViewDidSelectItemAtIndexPath(bosses, NSIndexPath::indexPathForItem(1, 0));
    EXPECT_EQ(page->rightSkillLabels()[0]->text(), "首领2的第1个技能");
    // Hero mode: its own boss, introduction and rewards; once only.
    page->segmentControl()->rightAction();
    EXPECT_EQ(page->segmentControl()->selectedSegmentIndex(), 1);
    ASSERT_EQ(page->bossArrayData().size(), 1u);
    EXPECT_EQ(page->bossArrayData()[0]->code, 3);
    EXPECT_EQ(page->ranidLabel()->text(), "幽影森林的英雄难度");
    EXPECT_EQ(page->rightSkillLabels()[0]->text(), "首领3的第1个技能");
    // Hero mode has a single boss, so item 5 does not exist. The tap must be ignored and leave the
    // skills shown as they are.
    page->collectionViewDidSelectItemAtIndexPath(bosses, NSIndexPath::indexPathForItem(5, 0));
    EXPECT_EQ(page->rightSkillLabels()[0]->text(), "首领3的第1个技能");
    // Back to normal: everything of the normal map and its first boss again.
    page->segmentControl()->leftAction();
    EXPECT_EQ(page->bossArrayData().size(), 2u);
    EXPECT_EQ(page->ranidLabel()->text(), "幽影森林的介绍");
    EXPECT_EQ(page->rightSkillLabels()[0]->text(), "首领1的第1个技能");
    EXPECT_EQ(page->passArrayData().size(), 3u);
}

TEST_F(PveGuideTest, TheDailyMapHidesTheSwitchAndAMissingMapShowsNothing) {
    auto daily = openDetail(305);
    // The frame checked below is only up to date after a layout pass.
    window->layoutIfNeeded();
    EXPECT_TRUE(daily->segmentControl()->isHidden());
    // Hiding alone would leave a gap on the page, so the height has to shrink to nothing as well.
    EXPECT_EQ(daily->segmentControl()->frame().height(), 0);
    EXPECT_EQ(daily->raidConditionView()->text(), text("Rpg_detailNoneCondition"));

    // No map has this code, so both models stay null and the page must cope with empty lists. The
    // conditions are then an empty text, unlike those of a map that exists but asks for nothing.
    auto missing = openDetail(4242);
    EXPECT_FALSE(missing->pveMapModel());
    EXPECT_FALSE(missing->heroPveMapModel());
    EXPECT_TRUE(missing->bossArrayData().empty());
    EXPECT_EQ(missing->raidConditionView()->text(), "");
    // Switching to hero mode with no model behind it must not fail, and the lists stay empty.
    missing->segmentControl()->rightAction();
    EXPECT_TRUE(missing->passArrayData().empty());
}

TEST_F(PveGuideTest, TheConditionsTextGrowsWithItsLines) {
    auto page = openDetail(307);
    window->layoutIfNeeded();
    const std::string shown = page->raidConditionView()->text();
    // Four line breaks mean five lines of conditions, enough to push the text view beyond 50
    // points.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 4);
    EXPECT_GT(page->raidConditionView()->frame().height(), 50);
    auto few = openDetail(309);
    window->layoutIfNeeded();
    EXPECT_EQ(few->raidConditionView()->text(), text("Rpg_detailConditon") + "幽影森林(英雄)");
    // A single line needs less room, yet the view does not shrink below 50 points.
    EXPECT_DOUBLE_EQ(few->raidConditionView()->frame().height(), 50);
}

// Ten skills are offered for eight rows. The eighth label must show the eighth skill, so the first
// ones are kept and the rest dropped without an index running past the labels.
TEST_F(PveGuideTest, EightSkillRowsAtMost) {
    auto page = openDetail(301);
    auto boss = New<OVPveBossModel>();
    std::vector<Ref<OVPveBossSkillModel>> skills;
    for (int i = 1; i <= 10; ++i) {
        auto skill = New<OVPveBossSkillModel>();
        skill->skillTip = "招式" + std::to_string(i);
        skill->skillDesc = "说明" + std::to_string(i);
        skills.push_back(skill);
    }
    boss->skillDescriptions = skills;
    // Passes the boss straight to the page, which allows more skills than the bosses in the
    // database need to have.
    page->setSkillText(boss);
    ASSERT_EQ(page->leftSkillLabels().size(), 8u);
    EXPECT_EQ(page->leftSkillLabels()[7]->text(), "招式8");
    // A null boss clears the rows, so no text of the previous boss stays behind.
    page->setSkillText(nullptr);
    EXPECT_EQ(page->rightSkillLabels()[0]->text(), "");
}

// Stores each index sent by the segment in order, so that missing and repeated messages both show.
class SegmentListener : public NSObject, public OVGameRaidSegmentDelegate {
public:
    std::vector<std::int64_t> sent;
    void segmentDidSelectIndex(OVGameRaidSegment&, std::int64_t index) override { sent.push_back(index); }
};

// The segment starts on the left, so the first left action changes nothing. The first right action
// sends 1 and the second is a repeat, which leaves 1 as the only entry.
TEST(PveSegmentTest, OnlyAChangeOfSideIsSent) {
    auto segment = New<OVGameRaidSegment>(CGRect{0, 0, 375, 36});
    auto listener = New<SegmentListener>();
    segment->setDelegate(Weak<OVGameRaidSegmentDelegate>(listener));
    segment->leftAction();
    segment->rightAction();
    segment->rightAction();
    // Setting the index in code moves the selection without telling the delegate. If it did tell,
    // a 0 would follow the 1 in the list; if it did not move the selection, the left action after
    // it would send that 0.
    segment->setSelectedSegmentIndex(0);
    segment->leftAction();
    EXPECT_EQ(listener->sent, (std::vector<std::int64_t>{1}));
    segment->setCornerRadius(18);
    // The radius set on the segment is passed on to the layer of its button.
    EXPECT_EQ(segment->leftBtn()->layer()->cornerRadius(), 18);
    EXPECT_EQ(segment->rightBtn()->titleLabel()->text(), text("Rpg_detailHeroModel"));
}

// Checks row heights and text size for three device classes, then the section counts, titles and
// header heights of the other mode pages.
TEST_F(PveGuideTest, ModePagesByDeviceClass) {
    struct Case {
        const char* model;
        double width;
        std::vector<double> mwcyHeights;  // banner, condition, reward, protection
        double font;
    };
    const Case cases[] = {{"Watch9,9", 320, {178, 50, 160, 80}, 13},
                          {"iPhone8,1", 375, {209, 53, 172, 86}, 14},
                          {"iPhone8,2", 414, {230, 57, 184, 92}, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // The page is created after the device is set, so each round measures a new page under its
        // own device.
        useDevice(c.model, c.width);
        auto page = New<OVGameRaidMwcyViewController>();
        show(page);
        auto& table = *page->tableView();
        ASSERT_EQ(page->numberOfSectionsInTableView(table), 4);
        for (NSInteger s = 0; s < 4; ++s) {
            // Each section is measured by its first row, and the section number is also the index
            // into the expected heights.
            EXPECT_EQ(*page->tableViewHeightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, s)),
                      c.mwcyHeights[static_cast<std::size_t>(s)]);
        }
        // The text size is asked of the class, not the page, and follows the device set last, so
        // it has to be checked inside the loop.
        EXPECT_EQ(OVGameRaidModePage::bodyTextSize(), c.font);
    }
    // The pages are held through their common base class, which lets one loop check them all. They
    // run on the last device set above, 414 points wide.
    struct Pages {
        Ref<OVGameRaidModePage> page;
        NSInteger sections;
        const char* titleKey;
    };
    for (const auto& p : {Pages{New<OVGameRaindZjkyViewController>(), 3, "Rpg_zjky_title"},
                          Pages{New<OVGameRaidCjyyViewController>(), 3, "Rpg_cjyy_title"},
                          Pages{New<OVGameRaidMhlyViewController>(), 6, "Rpg_mhly_title"}}) {
        show(p.page);
        EXPECT_EQ(p.page->numberOfSectionsInTableView(*p.page->tableView()), p.sections);
        EXPECT_EQ(p.page->title(), text(p.titleKey));
        // The first section has no header, while the next one has a header of 35 points.
        EXPECT_EQ(*p.page->tableViewHeightForHeaderInSection(*p.page->tableView(), 0), 0);
        EXPECT_EQ(*p.page->tableViewHeightForHeaderInSection(*p.page->tableView(), 1), 35);
    }
}

TEST_F(PveGuideTest, HighlightedTriplesAndTheMhlyBar) {
    auto page = New<OVGameRaidMhlyViewController>();
    show(page);
    // The middle part is empty, and the result must simply join the other two without failing on a
    // highlight of length zero.
    auto triple = page->buildAttributeStr("甲", "", "丙");
    EXPECT_EQ(triple->string(), "甲丙");
    auto info = page->getInfo();
    EXPECT_EQ(info->string(), text("Rpg_mhly_desc1") + text("Rpg_mhly_desc2") + text("Rpg_mhly_desc3"));
    // Section 5 is the last of the six sections, and its cell shows the same text that getInfo
    // builds.
    auto cell = page->tableViewCellForRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 5));
    EXPECT_EQ(cell->textLabel()->text(), info->string());
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);
    // Back from a page that hid the bar, this page shows it again.
    auto cover = New<UIViewController>();
    navigation->pushViewController(cover, false);
    // Hides the bar while the other page is on top, so that only this page's own reappearing can
    // bring it back after the pop.
    navigation->setNavigationBarHidden(true, false);
    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

TEST_F(PveGuideTest, HonourLevelsListEveryRankHighestFirst) {
    auto page = New<OVGameRaidHonorDescViewController>();
    show(page);
    // The list is optional and has no value until it has been read, which lets the test tell
    // loading still going on from a finished read without ranks.
    ASSERT_TRUE(waitFor([&] { return page->hornorListArray().has_value(); }));
    auto& table = *page->tableView();
    // Each of the ten ranks has a section of its own.
    ASSERT_EQ(page->numberOfSectionsInTableView(table), 10);
    EXPECT_EQ((*page->hornorListArray())[0]->name, "上校");
    // Row 1 is the row that carries the rank's name, requirement and reward, so it is the one
    // inspected in every section.
    auto row = std::dynamic_pointer_cast<OVGameRaidHonorDescCell>(
        page->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->leftLabel()->text(), "上校");
    EXPECT_EQ(row->centerLabel()->text(), text("Rpg_honorlevel_weekRank") + "10");
    EXPECT_EQ(row->rightLabel()->text(), text("Rpg_honorlevel_weekRankReward"));
    row = std::dynamic_pointer_cast<OVGameRaidHonorDescCell>(
        page->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 2)));
    // This rank combines a base value of 3500 with a placing of 60, whereas the highest one above
    // shows a weekly rank alone.
    EXPECT_EQ(row->centerLabel()->text(), "3500 " + text("before") + "60");
    EXPECT_EQ(row->rightLabel()->text(), "X800");
    EXPECT_TRUE(row->rightImg()->image());

    execute("delete from pve_battle_rank");
    auto empty = New<OVGameRaidHonorDescViewController>();
    show(empty);
    // An empty table must still give the list a value; otherwise this wait would run out. The page
    // then has no sections.
    ASSERT_TRUE(waitFor([&] { return empty->hornorListArray().has_value(); }));
    EXPECT_EQ(empty->numberOfSectionsInTableView(*empty->tableView()), 0);
}

// Every rank's name reads whole beside its picture, on the narrow screen
// too, where the picture yields width; where both fit, the picture keeps its
// own size.
TEST_F(PveGuideTest, HonourLevelNamesReadWholeOnEveryScreen) {
    struct Case {
        const char* model;
        double width;
    };
    for (const Case& c : {Case{"iPhone6,1", 320}, Case{"iPhone8,1", 375}, Case{"iPhone8,2", 414}}) {
        SCOPED_TRACE(c.width);
        useDevice(c.model, c.width);
        auto page = New<OVGameRaidHonorDescViewController>();
        show(page);
        ASSERT_TRUE(waitFor([&] { return page->hornorListArray().has_value(); }));
        auto& table = *page->tableView();
        // Counts the rows really inspected, so a loop that ended early or never ran cannot pass
        // unnoticed.
        int rows = 0;
        for (NSInteger section = 0; section < page->numberOfSectionsInTableView(table); ++section) {
            // Brings the row on screen first, because the table is then asked for its cell, and
            // frames are only meaningful once that cell has been laid out.
            table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(1, section), UITableViewScrollPosition::Middle,
                                         false);
            window->layoutIfNeeded();
            auto row = std::dynamic_pointer_cast<OVGameRaidHonorDescCell>(
                table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, section)));
            ASSERT_TRUE(row);
            row->layoutIfNeeded();
            ++rows;
            const auto& name = row->leftLabel();
            SCOPED_TRACE(name->text());
            EXPECT_FALSE(name->textLayout().truncated);
            const CGRect picture = row->leftImg()->frame();
            // The gap is at least 10 points, with half a point of tolerance for rounding in the
            // layout.
            EXPECT_LE(picture.maxX() + 10, name->frame().minX() + 0.5) << "the name starts after the picture";
            const auto image = row->leftImg()->image();
            ASSERT_TRUE(image);
            // The name and its picture share the first third of the row. In a row 320 points wide
            // that is about 106.67 points, and the two margins of 10 leave about 86.67 for picture
            // and name together.
            const CGFloat column = row->contentView()->bounds().width() / 3;
            // Only when both fit at their natural widths must the picture keep its size; otherwise
            // a smaller picture is accepted and the check is skipped.
            if (10 + image->size().width + 10 + name->intrinsicContentSize().width <= column) {
                EXPECT_EQ(picture.size, image->size()) << "room enough: the picture at its own size";
            }
        }
        EXPECT_EQ(rows, 10);
    }
}

// The fields are filled one after another on the same rank, which shows their precedence: a base
// value alone keeps its trailing space, a placing is added behind it, and a weekly rank replaces
// both.
TEST(PveHonourTest, NeedTextsAndRewardBits) {
    OVPveBattleRankModel rank;
    rank.baseValue = 5000;
    EXPECT_EQ(OVGameRaidHonorDescViewController::needTextOfRank(rank), "5000 ");
    rank.rankValue = 100;
    EXPECT_EQ(OVGameRaidHonorDescViewController::needTextOfRank(rank), "5000 " + text("before") + "100");
    rank.weakRankValue = 3;
    EXPECT_EQ(OVGameRaidHonorDescViewController::needTextOfRank(rank), text("Rpg_honorlevel_weekRank") + "3");

    auto cell = New<OVGameRaidHonorRewardCell>(UITableViewCellStyle::Default, "identifier3_1");
    // The reward is read as bits: 4 shows the badge and 3 shows the two other pictures, so 7 = 4 +
    // 3 shows all three. The value 8 has none of these bits set and shows nothing.
    struct Case {
        std::int64_t reward;
        bool badge, first, second;
    };
    for (const Case& c : {Case{0, false, false, false}, Case{3, false, true, true}, Case{4, true, false, false},
                          Case{7, true, true, true}, Case{8, false, false, false}}) {
        // One cell serves all cases, as a reused table cell would, so each call must also hide
        // what the previous one showed, as when 8 follows 7.
        cell->setReward(c.reward);
        EXPECT_EQ(!cell->centerImgView()->isHidden(), c.badge) << c.reward;
        EXPECT_EQ(!cell->rightImgView()->isHidden(), c.first) << c.reward;
        EXPECT_EQ(!cell->right1ImgView()->isHidden(), c.second) << c.reward;
    }
}

TEST_F(PveGuideTest, TheWeeklyListCountsPlacingsFromOneAndOpensTheLevels) {
    auto page = New<OVGameRaindHonorListViewController>();
    show(page);
    auto& table = *page->tableView();
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(table, 0), 1);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(table, 1), 20);
    // The first and the last of the twenty rows are checked: the placing is the row index plus
    // one, so they must read 1 and 20.
    for (NSInteger row : {0, 19}) {
        auto cell = std::dynamic_pointer_cast<OVGameRaidHonorDescCell>(
            page->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 1)));
        EXPECT_EQ(cell->centerLabel()->text(), std::to_string(row + 1));
        EXPECT_EQ(cell->rightLabel()->text(), "大元帅");
    }
    UITestDriver driver;
    // The button is found by its title, and pressing it has to open the page that explains the
    // ranks.
    ASSERT_TRUE(driver.pressBarButton("军衔说明"));
    driver.wait(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVGameRaidHonorDescViewController>(navigation->topViewController()));
}

TEST_F(PveGuideTest, TheShopListsTheGoodsWithTheirConditions) {
    auto page = New<OVGameRaidHonorGoodsViewController>();
    show(page);
    // Waits for all five goods, because the list is filled only after the page has been shown.
    ASSERT_TRUE(waitFor([&] { return page->goodsListArray().size() == 5; }));
    EXPECT_EQ(page->title(), text("Rpg_honorStore"));
    std::vector<std::int64_t> codes;
    for (const auto& good : page->goodsListArray()) codes.push_back(good->code);
    // The order counts here as well as the content, so the codes are compared as a list.
    EXPECT_EQ(codes, (std::vector<std::int64_t>{3, 6, 9, 12, 15}));

    // Taken once the goods have arrived, and then used to turn a good's rank number into its name.
    const auto ranks = page->hornorDic();
    struct Case {
        std::int64_t rank, limit;
        std::string shown;
    };
    // A known rank comes first: rank 3 shows its name although a limit of 4 is set too. With rank
    // 0, or with 99 that the table does not know, the text falls back to the remaining number, and
    // a limit of 0 leaves it empty.
    const Case cases[] = {{3, 4, text("Rpg_honor_level") + ":中士"},
                          {0, 3, text("Rpg_Rest") + ":3"},
                          {99, 2, text("Rpg_Rest") + ":2"},
                          {99, 0, ""},
                          {0, 0, ""}};
    for (const auto& c : cases) {
        OVPveDropItemModel good;
        good.rank = c.rank;
        good.shop_limit_num = c.limit;
        EXPECT_EQ(OVGameRaidHonorGoodsViewController::conditionText(good, ranks), c.shown) << c.rank << "/" << c.limit;
    }
    const CGSize tile = OVGameRaidHonorGoodsViewController::tileSize(320);
    // The width is a third of 260, the 320 points less 60, and the height is 30 points more.
    // Neither third is exact, hence the tolerance.
    EXPECT_NEAR(tile.width, 86.67, 0.01);
    EXPECT_NEAR(tile.height, 116.67, 0.01);
}

}  // namespace
