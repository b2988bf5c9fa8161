/*
 * Tests the skill order, story and strategy parts of the hero page, and the routes that lead to
 * hero and item pages. Text stored with a hero, such as a skill order or a list of related codes,
 * is parsed into tiles or numbers; the tabs turn the result into grid sections whose items may
 * open further pages. A tab gets its model before it is shown, and a push is given half a second
 * before the new page is read.
 */
#include <string>
#include <vector>

#include "GameDataTestSupport.h"
#include "6_util/NSBundle+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/item/OVItemModel.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/detail/OVHeroDetailEquipmentViewController.h"
#include "gamedata/browser/detail/OVHeroDetailStoryViewController.h"
#include "gamedata/browser/detail/OVHeroDetailStrategyTabHeader.h"
#include "gamedata/browser/item/OVGameEquitDetailViewController.h"
#include "gamedata/browser/shared/OVGameGoodsCellModel.h"
#include "gamedata/browser/shared/OVHeroDetailSectionTitleView.h"
#include "network/Reachability.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/CompressedFittingSize.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using gamedatatest::GameDataTest;

namespace {

Ref<OVSkillModel> skillWithKey(const char* key) {
    auto skill = New<OVSkillModel>();
    skill->skillKey = key;
    return skill;
}

// Joins the keys into one string so that a whole order compares at once; a skill without a key
// shows as "?".
std::string keysOf(const std::vector<Ref<OVSkillModel>>& skills) {
    std::string keys;
    for (const auto& skill : skills) keys += skill->skillKey.value_or("?");
    return keys;
}

// Keeps the network down for each test and puts the shared state back before the base fixture
// ends.
class HeroTabsTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    }
    void TearDown() override {
        Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
        GameDataTest::TearDown();
    }
};


TEST(HeroSkillOrderTest, OrderTextsBecomeOneTilePerKnownKey) {
    auto hero = New<OVHeroModel>();
    hero->q_skill_model = skillWithKey("Q");
    hero->w_skill_model = skillWithKey("W");
    hero->e_skill_model = skillWithKey("E");
    struct Case {
        const char* order;
        const char* keys;
    };
    // A "+" makes a tile of its own and needs no skill, while a letter counts only if the hero has
    // that skill.
    const Case cases[] = {
        {"QWEQ+R", "QWEQ+"},     // no R skill: every R skipped
        {"Q,W q E", "QWE"},      // separators, blanks and lower case add nothing
        {"", ""},
        {"+++", "+++"},
        {"技能QW", "QW"},        // other characters are skipped whole
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysOf(OVHeroDetailEquipmentViewController::skillOrder(hero.get(), c.order)), c.keys) << c.order;
    }
    hero->r_skill_model = skillWithKey("R");
    const auto order = OVHeroDetailEquipmentViewController::skillOrder(hero.get(), "QWEQ+R");
    EXPECT_EQ(keysOf(order), "QWEQ+R");
    // Both Q tiles point to the hero's one skill object, not to copies.
    EXPECT_EQ(order[0], order[3]);
    // Without a hero the letters find nothing, and "+" alone remains.
    EXPECT_EQ(keysOf(OVHeroDetailEquipmentViewController::skillOrder(nullptr, "QW+")), "+");
}

TEST(HeroRelationCodesTest, OnlyWholeNumbersReachTheQuery) {
    using V = std::vector<std::int64_t>;
    // The text is cut at commas, and a piece counts only if all of it is a number, blanks at the
    // ends aside. The codes keep the order of the text.
    EXPECT_EQ(OVHeroDetailStoryViewController::heroCodesOfRelation("3,1,2"), (V{3, 1, 2}));
    EXPECT_EQ(OVHeroDetailStoryViewController::heroCodesOfRelation(" 7 , 8"), (V{7, 8}));
    EXPECT_EQ(OVHeroDetailStoryViewController::heroCodesOfRelation(""), V{});
    EXPECT_EQ(OVHeroDetailStoryViewController::heroCodesOfRelation("1) or (1=1"), V{});
    // "6;drop table hero" is one piece between commas and falls out whole; its leading 6 is not
    // used.
    EXPECT_EQ(OVHeroDetailStoryViewController::heroCodesOfRelation("5,x,6;drop table hero,7"), (V{5, 7}));
    // Too large for 64 bits, so the piece is dropped and not clamped.
    EXPECT_EQ(OVHeroDetailStoryViewController::heroCodesOfRelation("99999999999999999999999"), V{});
    // Three of the four pieces are refused: one too small for 64 bits, one with letters after the
    // digits, one with a leading plus. A leading minus is accepted.
    EXPECT_EQ(OVHeroDetailStoryViewController::heroCodesOfRelation("-99999999999999999999,1800000000abc,+4,-3"), V{-3});
}

TEST_F(HeroTabsTest, StoryTabListsRelatedHeroesInTableOrderAndTheStory) {
    const auto codes = integers("select code from hero order by rowid limit 3");
    ASSERT_EQ(codes.size(), 3u);
    auto hero = OVDBHeroService::getDetailByCode(codes[0]);
    ASSERT_TRUE(hero);
    hero->heroRelation = New<OVHeroRelationModel>();
    // The codes are written as third, second, yet the section must list second, third: the order
    // comes from the table, not from this text.
    hero->heroRelation->wo_shi_da_sha_shen = std::to_string(codes[2]) + "," + std::to_string(codes[1]);
    hero->heroRelation->zui_qiang_dui_shou = "";
    hero->heroRelation->pei_he_yi_qi_fei = "0) or (1=1";
    hero->desc = std::nullopt;
    auto tab = New<OVHeroDetailStoryViewController>();
    tab->setHeroModel(hero);
    show(tab);
    const auto& sections = tab->dataArray();
    ASSERT_EQ(sections.size(), 7u);
    EXPECT_FALSE(sections[0]->isSubTitle);
    ASSERT_EQ(sections[1]->rowCount(), 2u);
    EXPECT_EQ(sections[1]->rowAt<OVHeroModel>(0)->code, codes[1]);
    EXPECT_EQ(sections[1]->rowAt<OVHeroModel>(1)->code, codes[2]);
    EXPECT_EQ(sections[2]->rowCount(), 0u);
    EXPECT_EQ(sections[3]->rowCount(), 0u);
    // With no story text the title is just four spaces, and the story height must still be above
    // zero.
    EXPECT_EQ(sections[6]->title, "    ");
    EXPECT_GT(tab->storyHeight(), 0);
    auto& grid = *tab->collectionView();
    ASSERT_TRUE(grid.simulateTapItem(NSIndexPath::indexPathForItem(0, 1)));
    UITestDriver driver;
    driver.wait(0.5);
    auto next = std::dynamic_pointer_cast<OVGameHeroDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->heroModel()->code, codes[1]);
}

TEST_F(HeroTabsTest, ItemsTabOpensRecommendedItemsOnly) {
    // The condition also skips null, because comparing null with '' is not true in SQL. at(0)
    // throws if no hero has recommended items.
    auto hero = OVDBHeroService::getDetailByCode(integers("select code from hero where recommended_equipment != ''").at(0));
    ASSERT_TRUE(hero && hero->recommendedEquipments && !hero->recommendedEquipments->empty());
    hero->addition1 = "QWEQ+R";
    auto tab = New<OVHeroDetailEquipmentViewController>();
    tab->setHeroModel(hero);
    show(tab);
    ASSERT_EQ(tab->dataArray().size(), 3u);
    // Six characters give six tiles only if this hero has all four skills.
    EXPECT_EQ(tab->dataArray()[1]->rowCount(), 6u);
    auto& grid = *tab->collectionView();
    // A skill tile is tapped first, while the stack still holds the tab alone; after a push, its
    // size of 1 could no longer show that nothing opened.
    ASSERT_TRUE(grid.simulateTapItem(NSIndexPath::indexPathForItem(0, 1)));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    ASSERT_TRUE(grid.simulateTapItem(NSIndexPath::indexPathForItem(0, 0)));
    UITestDriver driver;
    driver.wait(0.5);
    auto item = std::dynamic_pointer_cast<OVGameEquitDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemModel()->code, (*hero->recommendedEquipments)[0]->code);
}

TEST_F(HeroTabsTest, StrategyHeaderHidesTheArticlesTitleWithoutAChannel) {
    auto hero = New<OVHeroModel>();
    hero->use_it_desc = "";
    hero->defense_it_desc = std::string(300, 'x');
    auto header = New<OVHeroDetailStrategyTabHeader>(hero);
    EXPECT_TRUE(header->articlesTitle()->isHidden());
    // Measured before the model changes, because both headers are given this same hero object.
    const double tall = compressedFittingHeight(*header, 375);
    hero->defense_it_desc = "短";
    auto shortHeader = New<OVHeroDetailStrategyTabHeader>(hero);
    const double oneLine = compressedFittingHeight(*shortHeader, 375);
    EXPECT_GT(tall, oneLine);
    hero->channel = 7;
    // A new header is built for each state of the hero; the articles title shows once channel is
    // set.
    EXPECT_FALSE(New<OVHeroDetailStrategyTabHeader>(hero)->articlesTitle()->isHidden());
}

TEST_F(HeroTabsTest, TheRouterOpensHeroAndItemPages) {
    auto root = New<UIViewController>();
    show(root);
    const auto hero = OVDBHeroService::getHerosOfStr().at(0);
    ASSERT_TRUE(OVAppInnerJumpHelper::jumpToHeroWithId(std::to_string(hero->code), navigation));
    UITestDriver driver;
    driver.wait(0.5);
    auto detail = std::dynamic_pointer_cast<OVGameHeroDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->heroModel()->code, hero->code);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    // This jump starts with the hero page on top, so finding an item page there afterwards shows
    // that a new one was opened.
    ASSERT_TRUE(OVAppInnerJumpHelper::jumpToItemWithId("10021", navigation));
    driver.wait(0.5);
    auto item = std::dynamic_pointer_cast<OVGameEquitDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemModel()->code, 10021);
}

}  // namespace
