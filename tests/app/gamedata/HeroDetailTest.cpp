/*
 * Checks the hero detail page and the views it is made of by feeding in a hero model and reading
 * back labels, frames, child controllers and drawn rings. Page tests go through one fixture step
 * that shows the page and waits until it has either built its tabs or reported a missing hero.
 * Other tests call static text helpers directly or build a single view, inside a window where
 * layout or taps matter. The expected level values are worked out from the growth formula, so a
 * change to that formula must change the numbers here.
 */
#include <cmath>
#include <string>
#include <vector>

#include "GameDataTestSupport.h"
#include "6_util/NSBundle+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/hero/OVSkillModel.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/detail/OVHeroAttrImageView.h"
#include "gamedata/browser/detail/OVHeroDetailPropertiesView.h"
#include "gamedata/browser/detail/OVHeroDetailPropertyLevelSegment.h"
#include "gamedata/browser/detail/OVHeroDetailPropertyTabHeader.h"
#include "gamedata/browser/detail/OVHeroDetailSegmentViewController.h"
#include "gamedata/browser/detail/OVHeroDetailSkillViewController.h"
#include "gamedata/browser/detail/OVHeroFirstPropertyView.h"
#include "gamedata/browser/detail/OVHeroHeaderView.h"
#include "gamedata/browser/detail/OVHeroPrice.h"
#include "gamedata/browser/detail/OVHeroPropertyView.h"
#include "gamedata/browser/detail/OVHeroSkill.h"
#include "gamedata/browser/detail/OVHeroSkillCell.h"
#include "widgets/OVLineProgressView.h"
#include "gamedata/browser/detail/PropertyLevelSegmentItem.h"
#include "support/PixelProbe.h"
#include "uikit/CompressedFittingSize.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using gamedatatest::GameDataTest;

namespace {

// Sets only code and name, so anything more that a test finds on the page's model has come from
// the page's own loading.
Ref<OVHeroModel> heroWithCode(std::int64_t code, const std::string& name) {
    auto hero = New<OVHeroModel>();
    hero->code = code;
    hero->name = name;
    return hero;
}



// Gives the page tests one way to show a detail page and hold the test until the page has settled.
class HeroDetailTest : public GameDataTest {
protected:
    // The result of the wait is dropped, so callers must check segmentController() or
    // showsMissingHero() themselves. Layout runs last because they read frames.
    Ref<OVGameHeroDetailViewController> open(const Ref<OVHeroModel>& hero) {
        auto page = New<OVGameHeroDetailViewController>(hero);
        show(page);
        // Either outcome ends the wait; waiting for tabs alone would hold a missing hero until the
        // wait gave up.
        waitFor([&] { return page->segmentController() != nullptr || page->showsMissingHero(); });
        window->layoutIfNeeded();
        return page;
    }
};

TEST_F(HeroDetailTest, AHeroMissingFromTheDatabaseShowsAnErrorAndNoTabs) {
    // The code is expected to match no row. The title must still be right, since the name is
    // already in the model passed in.
    auto page = open(heroWithCode(987654321, "无名"));
    EXPECT_TRUE(page->showsMissingHero());
    EXPECT_FALSE(page->segmentController());
    EXPECT_FALSE(page->headerView());
    EXPECT_EQ(page->title(), "无名");
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText(NSBundle_Orvyn::ovLocalizedString("Hero_notFound")));
}

TEST_F(HeroDetailTest, ShowsTheHeaderAndTheFourTabs) {
    auto listed = OVDBHeroService::getHerosOfStr().at(0);
    auto page = open(heroWithCode(listed->code, listed->name.value_or("")));
    ASSERT_TRUE(page->segmentController());
    auto detail = page->heroModel();
    // The model passed in had no skills, so one found here shows that the page loaded the full
    // record.
    ASSERT_TRUE(detail->q_skill_model || detail->w_skill_model);
    EXPECT_EQ(page->headerView()->heroNameLabel()->text(), listed->name.value_or(""));
    EXPECT_EQ(page->headerView()->heroSkillLabel()->text(), OVHeroHeaderView::strengthsText(*detail));
    EXPECT_EQ(compressedFittingHeight(*page->headerView(), 375), 165);
    // The ability bars keep their share of the track after the page's layout.
    const auto& meter = page->headerView()->heroSkillView()->physicalMeter();
    // With a zero track the next line would hold as 0 == 0. With physical at 7, a 100 point track
    // must show 70 points of fill.
    ASSERT_GT(meter->frame().width(), 0);
    EXPECT_DOUBLE_EQ(meter->indicateImageView()->frame().width(), meter->frame().width() * detail->physical / 10.0);
    const auto& titles = page->segmentController()->titles();
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[0], NSBundle_Orvyn::ovLocalizedString("Hero_attrSkill"));
    EXPECT_EQ(titles[3], NSBundle_Orvyn::ovLocalizedString("Hero_storyIntro"));
    // Exactly the shown tab is a child; the tab bar switches without a swipe.
    const auto& pages = page->segmentController()->controllers();
    EXPECT_EQ(pages[0]->parentViewController(), page->segmentController());
    EXPECT_FALSE(pages[1]->parentViewController());
    UITestDriver driver;
    const auto& tabBar = page->segmentController()->segmentedControl();
    // The driver takes window coordinates, so the second segment's centre is converted out of the
    // bar's own space.
    ASSERT_TRUE(driver.tapPoint(tabBar->convertPointToWindow(tabBar->segmentFrames().at(1).center())));
    EXPECT_EQ(pages[1]->parentViewController(), page->segmentController());
    EXPECT_FALSE(pages[0]->parentViewController());
    EXPECT_FALSE(page->segmentController()->scrollView()->isScrollEnabled());
    // The second page lies one scroll view width to the right, so code moves the offset although
    // swiping is off.
    EXPECT_EQ(page->segmentController()->scrollView()->contentOffset().x,
              page->segmentController()->scrollView()->frame().width());
}

// The chosen tab's orange title stays on the bar's light grey, marked by an
// orange stripe along the tab's bottom, on every screen width.
TEST_F(HeroDetailTest, TheChosenTabIsMarkedByAStripeOnTheGreyBar) {
    auto listed = OVDBHeroService::getHerosOfStr().at(0);
    auto page = open(heroWithCode(listed->code, listed->name.value_or("")));
    ASSERT_TRUE(page->segmentController());
    const auto& tabBar = page->segmentController()->segmentedControl();
    EXPECT_EQ(tabBar->frame().height(), 30);
    // One bar is resized for each width. stripeBarFaults returns its findings as texts, so a
    // mismatch prints them along with the width.
    for (const CGFloat width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        tabBar->setFrame(CGRect{0, 0, width, 30});
        EXPECT_EQ(stripeBarFaults(*tabBar, 0xfe9a08, 0xfe9a08, 0x000000, {0, 3}, 0, 0xedeef0),
                  std::vector<std::string>{});
    }
}

TEST(HeroHeaderTest, StrengthsAndPrices) {
    auto hero = New<OVHeroModel>();
    struct Case {
        std::int64_t attackType;
        const char* text;
    };
    // Type 0 names melee, 1 ranged and 2 both; 7 is read as both too. Each word carries its own
    // trailing space, which is part of the result.
    for (const Case& c : {Case{0, "擅长：近战 "}, Case{1, "擅长：远程 "}, Case{2, "擅长：近战 远程 "}, Case{7, "擅长：近战 远程 "}}) {
        hero->attack_type = c.attackType;
        EXPECT_EQ(OVHeroHeaderView::strengthsText(*hero), c.text);
    }
    auto position = New<OVHeroPositionModel>();
    position->name = "推进";
    hero->attack_type = 0;
    // Position names follow the attack type in list order, and a repeated one is kept.
    hero->heroPositions = std::vector<Ref<OVHeroPositionModel>>{position, position};
    EXPECT_EQ(OVHeroHeaderView::strengthsText(*hero), "擅长：近战 推进 推进 ");

    // The same view takes three settings in turn, so each call must undo what an earlier one hid.
    // An activity price hides both costs although 300 and 120 are given; after it, gold 0 hides
    // the gold icon while the diamond label returns with 120.
    auto price = New<OVHeroPrice>();
    price->setGoldCost(300, 120, true);
    EXPECT_FALSE(price->activityLabel()->isHidden());
    EXPECT_TRUE(price->goldLabel()->isHidden());
    EXPECT_TRUE(price->diamondLabel()->isHidden());
    price->setGoldCost(0, 120, false);
    EXPECT_TRUE(price->activityLabel()->isHidden());
    EXPECT_TRUE(price->goldImg()->isHidden());
    EXPECT_FALSE(price->diamondLabel()->isHidden());
    EXPECT_EQ(price->diamondLabel()->text(), "120");
    price->setGoldCost(4800, 0, false);
    EXPECT_FALSE(price->goldLabel()->isHidden());
    EXPECT_EQ(price->goldLabel()->text(), "4800");
    EXPECT_EQ(price->diamondLabel()->text(), "0");
}

// The level values in double precision, whole numbers cut toward zero.
TEST(HeroLevelTest, ValuesAtLevelsOneFiveNineThirteenEighteen) {
    // Life takes 19 per point of power (22 × 19 = 418, growth 2.7 × 19 = 51.3) and mana 13 per
    // point of intelligence (17 × 13 = 221, growth 1.55 × 13 = 20.15).
    auto hero = New<OVHeroModel>();
    hero->baseLife = 150;
    hero->power = 22;
    hero->intelligence = 17;
    hero->agile = 14;
    hero->defense = 2;
    hero->magic_min_attack = 48;
    hero->magic_max_attack = 54;
    hero->power_growth = 2.7;
    hero->intelligence_growth = 1.55;
    hero->agile_growth = 1.9;
    hero->move = 300.9;
    hero->type = 2;
    struct Case {
        int level;
        const char* hp;
        const char* mp;
        const char* defense;
        const char* speed;
        const char* attack;
    };
    // hp = 150 + 418 + (L-1)*51.3; mp = 221 + (L-1)*20.15; defense = 2 + (L-1)*1.9*6/7;
    // speed = ((14 + (L-1)*1.9)/100 + 1) / 1.7; attack = 48..54 + (L-1)*1.9 (agility hero).
    const Case cases[] = {
        {1, "HP:568", "MP:221", "2", "0.67", "48-54"},
        {5, "HP:773", "MP:301", "8", "0.72", "55-61"},
        {9, "HP:978", "MP:382", "15", "0.76", "63-69"},
        {13, "HP:1183", "MP:462", "21", "0.80", "70-76"},
        {18, "HP:1440", "MP:563", "29", "0.86", "80-86"},
    };
    // Only attack speed is rounded; the other values are cut. At level 5 mana is 221 + 80.6 =
    // 301.6, shown as 301, while speed is 1.216 / 1.7 = 0.715, shown as 0.72. Move has no growth,
    // so 300.9 reads 300 at each level.
    for (const auto& c : cases) {
        const auto texts = OVHeroDetailPropertyTabHeader::textsAtLevel(hero.get(), c.level, "次", "秒");
        EXPECT_EQ(texts.hp, c.hp) << c.level;
        EXPECT_EQ(texts.mp, c.mp) << c.level;
        EXPECT_EQ(texts.defense, c.defense) << c.level;
        EXPECT_EQ(texts.attackSpeed, std::string(c.speed) + " 次／秒") << c.level;
        EXPECT_EQ(texts.attack, c.attack) << c.level;
        EXPECT_EQ(texts.move, "300") << c.level;
    }
    // Index 0 is level 5, not 1, and an index past the end such as 9 gets the last level, 18.
    EXPECT_EQ(OVHeroDetailPropertyTabHeader::levelForIndex(0), 5);
    EXPECT_EQ(OVHeroDetailPropertyTabHeader::levelForIndex(2), 13);
    EXPECT_EQ(OVHeroDetailPropertyTabHeader::levelForIndex(3), 18);
    EXPECT_EQ(OVHeroDetailPropertyTabHeader::levelForIndex(9), 18);
    // Without a hero every value is 0; negative fractions cut toward zero.
    const auto none = OVHeroDetailPropertyTabHeader::textsAtLevel(nullptr, 5, "次", "秒");
    EXPECT_EQ(none.hp, "HP:0");
    EXPECT_EQ(none.attack, "0-0");
    // The constant part of the speed formula remains: 1 / 1.7 = 0.588, shown as 0.59.
    EXPECT_EQ(none.attackSpeed, "0.59 次／秒");
    // Base life cancels the 418 from power, which leaves one level of growth: -0.3 × 19 = -5.7.
    // Cut toward zero that is -5; rounding down would give -6.
    hero->power_growth = -0.3;
    hero->baseLife = -418;
    EXPECT_EQ(OVHeroDetailPropertyTabHeader::textsAtLevel(hero.get(), 2, "", "").hp, "HP:-5");
}

TEST_F(GameDataTest, LevelSegmentSelectsLikeATapAndIgnoresTheSelectedLevel) {
    auto hero = New<OVHeroModel>();
    hero->baseLife = 100;
    // Power stays 0, so each level above the first adds 10 × 19 = 190 to the base life of 100.
    hero->power_growth = 10;
    auto header = New<OVHeroDetailPropertyTabHeader>(hero);
    header->setFrame(CGRect{0, 0, 375, 400});
    auto window = New<UIWindow>();
    window->addSubview(header);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    EXPECT_EQ(header->levelView()->selectedIndex(), 0);
    EXPECT_TRUE(header->levelView()->itemAt(0)->isSelected());
    EXPECT_EQ(header->hpLabel()->text(), "HP:860");  // 100 + 4 × 190
    EXPECT_EQ(header->propertyView()->cells().size(), 4u);
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(header->levelView()->itemAt(3)->button()));
    EXPECT_EQ(header->hpLabel()->text(), "HP:3330");  // 100 + 17 × 190
    EXPECT_FALSE(header->levelView()->itemAt(0)->isSelected());
    // A marker text reveals a rewrite: if tapping the chosen level again refreshed the header, the
    // label would read HP:3330.
    header->hpLabel()->setText("unchanged");
    ASSERT_TRUE(driver.tap(header->levelView()->itemAt(3)->button()));
    EXPECT_EQ(header->hpLabel()->text(), "unchanged");
    // The test device is a 4.7-inch phone: 321 points high.
    EXPECT_EQ(compressedFittingHeight(*header, 375), 321);
}

TEST_F(GameDataTest, RingsColourTheirShareOfOneHundred) {
    auto rings = New<OVHeroFirstPropertyView>();
    rings->setFrame(CGRect{0, 0, 375, 101});
    auto window = New<UIWindow>();
    window->addSubview(rings);
    window->makeKeyAndVisible();
    struct Case {
        std::int64_t value;
        double progress;
    };
    // Drawing clamps the share to 0..1 while the label keeps the raw number, so 150 fills the ring
    // yet reads 150.
    const Case cases[] = {{0, 0}, {25, 0.25}, {50, 0.5}, {100, 1}, {150, 1}, {-20, 0}};
    for (const auto& c : cases) {
        rings->showContenWithPower(c.value, 0, 0);
        window->layoutIfNeeded();
        const auto& ring = rings->strAttrImageView();
        EXPECT_DOUBLE_EQ(ring->progress(), c.progress) << c.value;
        // The angle is counted from a quarter turn back: 25 gives 0.25 × 2π - π/2 = 0, and 100
        // gives 3π/2.
        EXPECT_DOUBLE_EQ(ring->angle(), c.progress * OVHeroAttrImageView::kTwoPi - OVHeroAttrImageView::kHalfPi);
        EXPECT_EQ(ring->dataLabel()->text(), std::to_string(c.value));
        ASSERT_TRUE(ring->overlapImg()) << c.value;
    }
    // The same progress draws once; a new colour redraws.
    const auto& ring = rings->dexAttrImageView();
    rings->showContenWithPower(0, 0, 40);
    window->layoutIfNeeded();
    const int draws = ring->overlapDrawCount();
    rings->showContenWithPower(0, 0, 40);
    window->layoutIfNeeded();
    EXPECT_EQ(ring->overlapDrawCount(), draws);
    ring->setTintColor(UIColor::blackColor());
    window->layoutIfNeeded();
    EXPECT_EQ(ring->overlapDrawCount(), draws + 1);
    ring->setAttrText("敏");
    EXPECT_EQ(ring->label()->text(), "敏");
}

TEST(HeroSkillCellTest, ValueLinesPackFromTheTop) {
    // The leading number decides and must reach 1: "0.5/1" fails although its second part is 1.
    EXPECT_TRUE(OVHeroSkillCell::showsSkillValue("10/9/8"));
    EXPECT_TRUE(OVHeroSkillCell::showsSkillValue("1"));
    EXPECT_FALSE(OVHeroSkillCell::showsSkillValue("0.5"));
    EXPECT_FALSE(OVHeroSkillCell::showsSkillValue("0.5/1"));
    EXPECT_FALSE(OVHeroSkillCell::showsSkillValue(""));
    EXPECT_FALSE(OVHeroSkillCell::showsSkillValue("0"));
    auto cell = New<OVHeroSkillCell>(UITableViewCellStyle::Default, OVHeroSkillCell::kReuseIdentifier);
    auto skill = New<OVSkillModel>();
    skill->name = "裂地";
    skill->skillKey = "Q";
    // A cooldown of 0.5 gets no line, so distance moves up into coolDownLabel and mana cost into
    // rangeLabel, leaving expendMpLabel unused and hidden. The labels act as slots from the top,
    // whatever their names say.
    skill->skill_CD = "0.5";
    skill->distance = "600";
    skill->expend_MP = "80/90";
    cell->setContentWithSkillModel(*skill);
    EXPECT_EQ(cell->nameLabel()->text(), "裂地（Q）");
    EXPECT_FALSE(cell->coolDownLabel()->isHidden());
    EXPECT_EQ(cell->coolDownLabel()->text(), NSBundle_Orvyn::ovLocalizedString("Hero_skill_distance") + "：600");
    EXPECT_EQ(cell->rangeLabel()->text(), NSBundle_Orvyn::ovLocalizedString("Hero_skill_expendMp") + "：80/90");
    EXPECT_TRUE(cell->expendMpLabel()->isHidden());
    EXPECT_EQ(cell->tipDetailLabel()->text(), NSBundle_Orvyn::ovLocalizedString("none"));
}

TEST_F(HeroDetailTest, SkillTabListsTheSkillsInKeyOrderWithMeasuredHeights) {
    auto hero = OVDBHeroService::getDetailByCode(OVDBHeroService::getHerosOfStr().at(0)->code);
    ASSERT_TRUE(hero);
    // With W removed, the list must close up to three rows and show no gap.
    hero->w_skill_model = nullptr;
    auto tab = New<OVHeroDetailSkillViewController>();
    tab->setHeroModel(hero);
    show(tab);
    std::vector<std::string> keys;
    for (const auto& skill : tab->killDatas()) keys.push_back(skill->skillKey.value_or(""));
    EXPECT_EQ(keys, (std::vector<std::string>{"Q", "E", "R"}));
    auto& table = *tab->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    const double height = *tab->tableViewHeightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_GE(height, 100 + 15);
    // This is the same skill object the tab was given through its hero, so the longer text reaches
    // it without another setHeroModel. The height must follow the current text and not a value
    // kept from the first call.
    auto longer = hero->q_skill_model;
    longer->desc = std::string(400, 'x');
    EXPECT_GT(*tab->tableViewHeightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), height);
    EXPECT_EQ(table.tableHeaderView()->frame().height(), 321);
}

}  // namespace
