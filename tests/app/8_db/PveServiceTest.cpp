// PVE tables and the PVE service on the built content.
#include <gtest/gtest.h>

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/pve/OVDBPveService.h"
#include "8_db/pve/OVDbPVEBoss.h"
#include "8_db/pve/OVDbPVEDropItem.h"
#include "DbTestSupport.h"
#include "core/Value.h"

namespace {

// Checks the PVE service and its table objects on the installed game database. SetUp runs the base
// fixture, lets the manager install the file and keeps the path, so that tests can add or delete
// rows before asking again. Results are compared as joined codes. Optional lists need care
// throughout: no value and an empty list are different answers, and the tests check for both.
class PveServiceTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        OVDbManager::shareDbManager();
        installed = dbtest::documentsPath("game-info.db");
    }
    // Serves each model type that has a code field. Items keep the order in which they were
    // returned, so 5, 8 and 11 give "5,8,11".
    template <class T>
    static std::string codes(const std::vector<Ref<T>>& list) {
        std::string out;
        for (const auto& i : list) out += (out.empty() ? "" : ",") + std::to_string(i->code);
        return out;
    }
    std::string installed;
};

TEST_F(PveServiceTest, MapTypesWithMapsLeaveOutModeTwo) {
    auto types = OVDBPveService::getAllMapTypesWithMaps();
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(codes(*types[0]->pveMaps), "301,307,308,313");
    for (const auto& type : types) {
        ASSERT_TRUE(type->pveMaps.has_value());
        for (const auto& map : *type->pveMaps) {
            EXPECT_EQ(map->type, type->code);
            // The mode is stored as text, so it is compared with "2" and not with a number.
            EXPECT_NE(map->mode, "2");
        }
    }
    EXPECT_TRUE(types[3]->pveMaps->empty()) << "a type without maps has an empty list";
    EXPECT_EQ(OVDBPveService::getAllMap().size(), 15u);
}

TEST_F(PveServiceTest, MapDetailFillsDropsBossesSkillsAndHeroes) {
    auto map = OVDBPveService::getMapDetailByCode(301);
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->dropItemArray);
    EXPECT_EQ(codes(*map->dropItemArray), "5,8,11");
    ASSERT_TRUE(map->bossArray);
    ASSERT_EQ(map->bossArray->size(), 2u);
    // Refers into the list owned by map, so map has to stay alive while boss is used.
    const auto& boss = (*map->bossArray)[0];
    EXPECT_EQ(boss->code, 1);
    ASSERT_TRUE(boss->recommendedHeros);
    EXPECT_EQ(codes(*boss->recommendedHeros), "108,110,119");  // table order
    EXPECT_EQ(codes(*boss->dropItemArray), "2,9");
    ASSERT_TRUE(boss->skillDescriptions);
    ASSERT_EQ(boss->skillDescriptions->size(), 3u);  // stored 3, 1, 2
    // Index 0 must hold order 1, index 1 order 2 and index 2 order 3. Read in stored order, the
    // first would be 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*boss->skillDescriptions)[i]->order, i + 1);

    auto noHeroes = OVDBPveService::getMapDetailByCode(303);
    ASSERT_EQ(noHeroes->bossArray->size(), 2u);
    // These bosses have no list at all, so callers must test for a value before they read heroes
    // or drops.
    EXPECT_FALSE((*noHeroes->bossArray)[0]->recommendedHeros.has_value());
    EXPECT_FALSE((*noHeroes->bossArray)[1]->dropItemArray.has_value());
    EXPECT_FALSE(OVDBPveService::getMapDetailByCode(999));
}

TEST_F(PveServiceTest, HeroVariantByNameAndDanglingCommas) {
    // The whole name is matched, including the part in brackets: it leads to map 302, not to the
    // map of the plain name.
    auto hero = OVDBPveService::getMapDetailByName(std::string("幽影森林(英雄)"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->code, 302);
    ASSERT_TRUE(hero->dropItemArray);
    EXPECT_TRUE(hero->dropItemArray->empty()) << "a dangling comma selects no drops";
    EXPECT_FALSE(OVDBPveService::getMapDetailByName(std::string("nowhere")));
    // Adds a second map under a name that map 301 already has, with empty text for its drops.
    dbtest::execute(installed, "INSERT INTO PVE_map (code, name, drop_items) VALUES (400, '幽影森林', '')");
    auto later = OVDBPveService::getMapDetailByName(std::string("幽影森林"));
    EXPECT_EQ(later->code, 400) << "two maps of one name give the later row";
    // Empty text gives a list that is present but empty.
    EXPECT_TRUE(later->dropItemArray->empty());
}

TEST_F(PveServiceTest, DailyMapRanksAndHonourShop) {
    ASSERT_TRUE(OVDBPveService::getMryx());
    EXPECT_EQ(OVDBPveService::getMryx()->code, 305);
    // This call gives the map without its bosses; getMapDetailByCode is the one that fills them.
    EXPECT_FALSE(OVDBPveService::getMryx()->bossArray.has_value());
    auto ranks = OVDBPveService::getAllPveBattleRank();
    ASSERT_EQ(ranks.size(), 10u);
    // Ranks run downwards from code 10 to code 1, and the default rank is the last of them.
    EXPECT_EQ(ranks.front()->code, 10);
    EXPECT_EQ(ranks.back()->code, 1);
    EXPECT_EQ(OVDBPveService::getDefaultPveBattleRank()->code, 1);
    EXPECT_EQ(OVDBPveService::getPveBattleRankByCode(4)->name, "上士");
    // Code and rank are separate keys: rank 50 belongs to code 10, and rank 7 belongs to no row.
    EXPECT_EQ(OVDBPveService::getPveBattleRankByRank(50)->code, 10);
    EXPECT_FALSE(OVDBPveService::getPveBattleRankByRank(7));
    auto goods = OVDBPveService::getPveHonorShopGoods();
    EXPECT_EQ(codes(goods), "3,6,9,12,15");
    EXPECT_EQ(OVDBPveService::getMapByItem(301)->name, "幽影森林");
    EXPECT_EQ(OVDBPveService::getItemByCode(3)->glory_shop, 1);
    EXPECT_FALSE(OVDBPveService::getItemByCode(99));

    dbtest::execute(installed, "DELETE FROM PVE_map WHERE code = 305");
    // Without row 305 the answer is null; no other map takes its place.
    EXPECT_FALSE(OVDBPveService::getMryx());
}

TEST_F(PveServiceTest, DropItemsByCodesAndBossLookUps) {
    auto drops = OVDbManager::shareDbManager()->pveDropItemDb();
    EXPECT_FALSE(drops->getDropItemWithCodes({}).has_value());
    // Text and number codes may be mixed, the unknown 404 is dropped, and the result is 5,7
    // although 7 was asked for first.
    EXPECT_EQ(codes(*drops->getDropItemWithCodes({Value("7"), Value(5), Value("404")})), "5,7");
    auto bosses = OVDbManager::shareDbManager()->pveBossDb();
    EXPECT_EQ(bosses->getByCode(3)->map_code, 302);
    EXPECT_EQ(bosses->getByName(std::string("幽影森林首领2"))->code, 2);
    // Map 305 does have bosses in the table, though getMryx returns it without them.
    EXPECT_EQ(codes(bosses->getByMapCode(305)), "7,8");
}

TEST_F(PveServiceTest, DropItemPictureAddress) {
    // Drop pictures use the item image host, which is set apart from the hero picture host used
    // for item icons.
    OVGameDataHosts::setItemImageHost("img.test");
    OVPveDropItemModel item;
    EXPECT_EQ(item.getIconUrlString(), "");
    item.icon = "d1.png";
    EXPECT_EQ(item.getIconUrlString(), "http://img.test/news.kel/images/box/item/d1.png");
}

}  // namespace
