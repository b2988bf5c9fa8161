// Hero tables, the hero service and the hero models, on the built content.
#include <gtest/gtest.h>

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVDbHero.h"
#include "8_db/hero/OVDbHeroLevelInfo.h"
#include "DbTestSupport.h"
#include "core/Value.h"

namespace {

class HeroServiceTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Called before the test body so that the game database is in place when a test changes it
        // through its path.
        OVDbManager::shareDbManager();
        installed = dbtest::documentsPath("game-info.db");
    }
    // Keeps order and duplicates, since several tests check exactly these.
    static std::vector<std::int64_t> codes(const std::vector<Ref<OVHeroModel>>& heroes) {
        std::vector<std::int64_t> out;
        for (const auto& h : heroes) out.push_back(h->code);
        return out;
    }
    std::string installed;
};

TEST_F(HeroServiceTest, ListsByMainAttributePutNewHeroesFirstThenLaterAddTimes) {
    using Getter = std::vector<Ref<OVHeroModel>> (*)();
    // Pairs each getter with the value of the type column it has to select.
    struct Case {
        Getter get;
        std::int64_t type;
    } cases[] = {{&OVDBHeroService::getHerosOfStr, 1}, {&OVDBHeroService::getHerosOfDex, 2},
                 {&OVDBHeroService::getHerosOfInt, 3}};
    for (const auto& c : cases) {
        auto heroes = c.get();
        ASSERT_FALSE(heroes.empty());
        // Comparing with a direct count shows that no hero is lost; the loop below shows that none
        // of another type slips in.
        EXPECT_EQ(std::to_string(heroes.size()),
                  dbtest::scalar(installed, "select count(*) from hero where type=" + std::to_string(c.type)));
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            EXPECT_EQ(heroes[i]->type, c.type);
            if (i == 0) continue;
            const auto& a = heroes[i - 1];
            const auto& b = heroes[i];
            // Each neighbouring pair has to be in order: new heroes first and, within the same
            // is_new, later add times first. Equal times pass in either order. addtime is optional
            // and is dereferenced here, so the content needs one wherever is_new is equal.
            EXPECT_TRUE(a->is_new > b->is_new || (a->is_new == b->is_new && *a->addtime >= *b->addtime))
                << a->code << " before " << b->code;
        }
    }
    // Makes sure that the content has a new hero in this list; otherwise the rule of new heroes
    // first would go untested.
    EXPECT_EQ(OVDBHeroService::getHerosOfStr().front()->is_new, 1);
}

TEST_F(HeroServiceTest, RowCopyConvertsMainAttributesAndGrowths) {
    // Values picked to show the conversion: attributes and growths are stored as hundredths, and
    // the flags hold numbers other than 0 and 1.
    dbtest::execute(installed, "UPDATE hero SET power=1550, intelligence=-1550, power_growth=250, is_new=7, "
                               "is_activity=3, channel=0, story=NULL WHERE code=101");
    auto hero = OVDBHeroService::getByCode(101);
    ASSERT_TRUE(hero);
    // 1550 / 100 is 15.5, and the attribute keeps only the whole part. The growth below keeps its
    // fraction: 250 becomes 2.5.
    EXPECT_EQ(hero->power, 15);
    EXPECT_EQ(hero->intelligence, -15);  // truncates toward zero
    EXPECT_DOUBLE_EQ(hero->power_growth, 2.5);
    // Any nonzero flag counts as set, so the stored 7 reads as 1.
    EXPECT_EQ(hero->is_new, 1);
    EXPECT_TRUE(hero->isActivity);
    // NULL stays apart from an empty text: the optional has no value.
    EXPECT_FALSE(hero->story.has_value());
    EXPECT_EQ(hero->short_name, "frost");
    EXPECT_FALSE(hero->q_skill_model) << "the plain row has no details";
    EXPECT_FALSE(OVDBHeroService::getByCode(999));
}

TEST_F(HeroServiceTest, HeroesByCodesComeInTableOrder) {
    // No codes at all gives no list, whereas codes that match nothing give an empty list, as the
    // last check of this test shows.
    EXPECT_FALSE(OVDBHeroService::getHerosByCodes({}).has_value());
    // Codes may come as numbers or as text. The array among them is no code and is passed over
    // without spoiling the rest.
    auto heroes = OVDBHeroService::getHerosByCodes({Value(103), Value("101"), Value::array(), Value(102)});
    ASSERT_TRUE(heroes);
    EXPECT_EQ(codes(*heroes), (std::vector<std::int64_t>{101, 102, 103}));
    EXPECT_TRUE(OVDBHeroService::getHerosByCodes({Value(5)})->empty());
}

TEST_F(HeroServiceTest, HeroByNameGivesTheFirstOfTwo) {
    // In SQL the doubled quote stands for one apostrophe, so both rows hold the name O'Brien. The
    // lookup further down passes it with a single apostrophe, which must not break the query.
    dbtest::execute(installed, "INSERT INTO hero (code, name) VALUES (900, 'O''Brien'), (901, 'O''Brien')");
    EXPECT_FALSE(OVDBHeroService::getHeroWithName(std::nullopt));
    auto hero = OVDBHeroService::getHeroWithName(std::string("O'Brien"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->code, 900);
    EXPECT_FALSE(OVDBHeroService::getHeroWithName(std::string("nobody")));
}

TEST_F(HeroServiceTest, HeroesByShortNamesFollowTheNames) {
    auto heroes = OVDBHeroService::getHerosByShortNames({"gale", "frost", "unknown", "gale"});
    // Unlike the lookup by codes, the result follows the request: gale is asked for twice and
    // comes twice, and the unknown name leaves no gap.
    EXPECT_EQ(codes(heroes), (std::vector<std::int64_t>{103, 101, 103}));
    EXPECT_TRUE(OVDBHeroService::getHerosByShortNames({}).empty());
    EXPECT_TRUE(OVDBHeroService::getHerosByShortNames({"it's"}).empty());
}

TEST_F(HeroServiceTest, AnEmptyShortNameFindsNothingButSpoilsNothing) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::int64_t> codes;
    };
    // An empty or blank name is dropped wherever it stands in the list, and the names around it
    // are still found.
    const Case cases[] = {
        {{"gale", "", "frost"}, {103, 101}},
        {{"", "gale"}, {103}},
        {{"frost", " "}, {101}},
        {{""}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codes(OVDBHeroService::getHerosByShortNames(c.names)), c.codes) << c.names.size();
    }
}

TEST_F(HeroServiceTest, SkillValuesAreMergedOverAllLevels) {
    // Values of the base row and its level rows are joined with slashes, or given once if they are
    // all equal. The three columns are decided separately, so cooldown can list four values while
    // cost shows a single 50.
    struct Case {
        std::int64_t code;
        const char* cooldown;
        const char* cost;
        const char* range;
    } cases[] = {
        {10410, "8/7/6/5", "60/70/80/90", "600/650/700/750"},  // every column differs by level
        {10110, "8/7/6/5", "50", "600"},                       // cost and range equal on every level
        {10230, "12.5/12/11.5/11", "60/70/80/90", "600/650/700/750"},
        {10820, "8", "50", "600"},                             // only the base row
    };
    for (const auto& c : cases) {
        auto skill = OVDBHeroService::getSkillWithAllCDMPDistanceByCode(c.code);
        ASSERT_TRUE(skill) << c.code;
        EXPECT_EQ(skill->skill_CD, c.cooldown) << c.code;
        EXPECT_EQ(skill->expend_MP, c.cost) << c.code;
        EXPECT_EQ(skill->distance, c.range) << c.code;
    }
    EXPECT_FALSE(OVDBHeroService::getSkillWithAllCDMPDistanceByCode(1));
}

TEST_F(HeroServiceTest, SkillWithEqualValuesOnEveryLevelStillGivesSeconds) {
    // Level rows follow the base code, here 77770 with 77771 and 77772. Cooldowns are stored in
    // thousandths of a second.
    dbtest::execute(installed, "INSERT INTO skill (code, skill_CD, expend_MP, distance) VALUES "
                               "(77770, '9000', '40', '500'), (77771, '9000', '40', '500'), "
                               "(77772, '1234567', NULL, '500')");
    auto skill = OVDBHeroService::getSkillWithAllCDMPDistanceByCode(77770);
    // 9000 becomes 9, and 1234567 becomes 1234.567, which is shown with six significant digits as
    // 1234.57.
    EXPECT_EQ(skill->skill_CD, "9/9/1234.57");
    EXPECT_EQ(skill->expend_MP, "40/40/") << "a missing cost breaks equality and appends nothing";
    EXPECT_EQ(skill->distance, "500");
}

TEST_F(HeroServiceTest, ACooldownThatIsNoWholeNumberReadsAsMissing) {
    // The whole text has to be a number: trailing letters, a leading blank, an empty text or a
    // value beyond 64 bits each give 0. In particular, 8000abc is not read as 8000.
    const std::pair<const char*, const char*> cases[] = {
        {"12500", "12.5"}, {"8000abc", "0"}, {"", "0"}, {" 8000", "0"},
        {"99999999999999999999", "0"}, {"-99999999999999999999", "0"}};
    std::int64_t code = 78000;
    for (const auto& [stored, shown] : cases) {
        code += 10;  // apart from any level row of the one before
        dbtest::execute(installed, "INSERT INTO skill (code, skill_CD, expend_MP, distance) VALUES (" +
                                       std::to_string(code) + ", '" + stored + "', '40', '500')");
        auto skill = OVDBHeroService::getSkillWithAllCDMPDistanceByCode(code);
        ASSERT_TRUE(skill) << stored;
        EXPECT_EQ(skill->skill_CD, shown) << stored;
    }
}

TEST_F(HeroServiceTest, DetailFillsSkillsLevelsAttributesRelationsPositionsAndItems) {
    auto hero = OVDBHeroService::getDetailByCode(101);
    ASSERT_TRUE(hero);
    // ASSERT, because the lines below dereference these models.
    ASSERT_TRUE(hero->q_skill_model && hero->w_skill_model && hero->e_skill_model && hero->r_skill_model);
    EXPECT_EQ(hero->q_skill_model->skillKey, "Q");
    EXPECT_EQ(hero->r_skill_model->skillKey, "R");
    EXPECT_EQ(hero->q_skill_model->skill_CD, "8/7/6/5");
    ASSERT_TRUE(hero->heroLevelInfos);
    ASSERT_EQ(hero->heroLevelInfos->size(), 25u);
    for (std::size_t i = 0; i < hero->heroLevelInfos->size(); ++i) {
        // Levels have to start at 1 and rise without gaps, so index 0 is level 1 and index 24 is
        // level 25.
        EXPECT_EQ((*hero->heroLevelInfos)[i]->level, static_cast<std::int64_t>(i + 1));
    }
    ASSERT_TRUE(hero->heroAttr);
    EXPECT_EQ(hero->heroAttr->code, 101);
    ASSERT_TRUE(hero->heroRelation);
    EXPECT_FALSE(hero->heroRelation->wo_shi_da_sha_shen.value_or("").empty());
    ASSERT_TRUE(hero->heroPositions);
    ASSERT_EQ(hero->heroPositions->size(), 1u);
    EXPECT_EQ((*hero->heroPositions)[0]->code, 2);
    ASSERT_TRUE(hero->recommendedEquipments);
    std::vector<std::int64_t> items;
    for (const auto& i : *hero->recommendedEquipments) items.push_back(i->code);
    EXPECT_EQ(items, (std::vector<std::int64_t>{10005, 10020, 10127}));  // table order

    // Hero 106 has no Q skill, which leaves that slot empty but neither the W slot nor the hero as
    // a whole.
    auto noQ = OVDBHeroService::getDetailByCode(106);
    ASSERT_TRUE(noQ);
    EXPECT_FALSE(noQ->q_skill_model);
    EXPECT_TRUE(noQ->w_skill_model);
    auto noItems = OVDBHeroService::getDetailByCode(104);
    ASSERT_TRUE(noItems);
    // Without recommended items the list is absent, not empty.
    EXPECT_FALSE(noItems->recommendedEquipments.has_value());
    EXPECT_FALSE(OVDBHeroService::getDetailByCode(999));
}

TEST_F(HeroServiceTest, AMissingSkillRowLeavesOnlyThatSlotEmpty) {
    // Integer division makes this match codes 10120 to 10129, so the base row goes together with
    // its level rows.
    dbtest::execute(installed, "DELETE FROM skill WHERE code/10 = 1012");
    auto hero = OVDBHeroService::getDetailByCode(101);
    ASSERT_TRUE(hero);
    EXPECT_FALSE(hero->w_skill_model);
    EXPECT_TRUE(hero->q_skill_model);
    EXPECT_TRUE(hero->heroLevelInfos);
}

TEST_F(HeroServiceTest, PositionSearchUsesTheLinkTextAsSubQuery) {
    // Without a tail the statement selects from the whole table; the two blanks at its end are
    // part of the expected text.
    EXPECT_EQ(OVDBHeroService::getSQLStringSelectHeroCodeFromHeroRelatePositionWithTailed(std::nullopt),
              "select hero_code from hero_relate_position  ");
    // The or keeps rows for either position, and the having clause then leaves heroes with at
    // least two such rows, that is, those listed for both 2 and 6.
    std::string sub = OVDBHeroService::getSQLStringSelectHeroCodeFromHeroRelatePositionWithTailed(
        std::string("where position_code=2 or position_code=6 group by hero_code having count(*) >= 2"));
    auto heroes = OVDBHeroService::getHeroWithWhereField("where code in (" + sub + ")");
    // Computes the same set with independent SQL, sorted by code, so the comparison also requires
    // the service to return the heroes by ascending code.
    std::string expected = dbtest::scalar(installed,
        "select group_concat(hero_code) from (select hero_code from hero_relate_position where position_code in (2,6) "
        "group by hero_code having count(*) >= 2 order by hero_code)");
    std::string got;
    for (const auto& h : heroes) got += (got.empty() ? "" : ",") + std::to_string(h->code);
    // Two empty texts would be equal too, so this keeps the comparison from passing on nothing.
    EXPECT_FALSE(got.empty());
    EXPECT_EQ(got, expected);
}

TEST_F(HeroServiceTest, LevelTableGivesEveryLevelInOrderAndSkinsByHero) {
    // Inserted as 3, 1, 2, so a result in insertion order would fail the checks below.
    dbtest::execute(installed, "INSERT INTO hero_level_info (code, level) VALUES (555, 3), (555, 1), (555, 2)");
    auto levels = OVDbManager::shareDbManager()->herolevelInfoDb()->getByCode(555);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->level, 1);
    EXPECT_EQ(levels[2]->level, 3);

    auto skins = OVDBHeroService::getHeroSkinWithHeroCode(103);
    ASSERT_EQ(skins.size(), 3u);
    for (const auto& s : skins) EXPECT_EQ(s->heroCode, 103);
    // As with hero codes, an empty request gives no list at all. The next line mixes a number and
    // a text, and both are found.
    EXPECT_FALSE(OVDBHeroService::getHeroSkinWithSkinCodes({}).has_value());
    EXPECT_EQ(OVDBHeroService::getHeroSkinWithSkinCodes({Value(10302), Value("10301")})->size(), 2u);
}

TEST_F(HeroServiceTest, PictureAddresses) {
    OVGameDataHosts::setHeroPictureHost("heroes.test");
    OVGameDataHosts::setSkillPictureHost("skills.test");
    OVHeroModel hero;
    // Without an icon the address is empty; otherwise it would point at the bare picture folder.
    // For skins, an icon that is set but empty is treated the same way.
    EXPECT_EQ(hero.getIconUrlString(), "");
    hero.icon = "h101.png";
    EXPECT_EQ(hero.getIconUrlString(), "http://heroes.test/news.kel/images/hero/info/h101.png");
    OVSkinOfHeroModel skin;
    skin.icon = "";
    EXPECT_EQ(skin.getIconUrlString(), "");
    skin.icon = "s.png";
    EXPECT_EQ(skin.getIconUrlString(), "http://heroes.test/news.kel/images/box/skin/s.png");
    OVSkillModel skill;
    skill.code = 12340;
    skill.icon = "ignored.png";
    // The file name comes from the skill's code, and the icon field has no influence on it.
    EXPECT_EQ(skill.getIconUrlString(), "http://skills.test/news.kel/images/box/skill/12340.png");
}

TEST(HeroModelLevels, ValuesAtALevel) {
    OVHeroModel h;
    h.baseLife = 150;
    h.power = 20;
    h.intelligence = 18;
    h.agile = 34;
    h.power_growth = 2.0;
    h.intelligence_growth = 1.5;
    h.agile_growth = 2.5;
    h.magic_min_attack = 40;
    h.magic_max_attack = 60;
    h.defense = 7;
    h.type = 1;
    // Each point of power gives 19 hit points: 150 + 20 * 19 = 530. Each point of intelligence
    // gives 13 mana, so the next line expects 18 * 13 = 234.
    EXPECT_DOUBLE_EQ(h.getHpAtLevel(1), 150 + 20 * 19);
    EXPECT_DOUBLE_EQ(h.getMPAtLevel(1), 18 * 13);
    EXPECT_DOUBLE_EQ(h.getDefenseAtLevel(1), 7);
    // Growth is added once for each level above the first: 20 + 2 * 2.0 = 24.
    EXPECT_DOUBLE_EQ(h.getPowerAtLevel(3), 24);
    // One level adds 2.0 power, worth 2.0 * 19 = 38 hit points, so two levels give 530 + 76 = 606.
    EXPECT_DOUBLE_EQ(h.getHpAtLevel(3), 530 + 2 * 38);
    // The type selects whose growth raises the attack. Type 1 uses power: 40 + 1 * 2.0 = 42. Type
    // 2 below uses agility: 60 + 2 * 2.5 = 65.
    EXPECT_DOUBLE_EQ(h.getMinAttackAtLevel(2), 42);
    h.type = 2;
    EXPECT_DOUBLE_EQ(h.getMaxAttackAtLevel(3), 65);
    h.type = 4;
    // Type 4 grows with intelligence: 40 + 2 * 1.5 = 43. Type 0 gives the same minimum in the
    // average below, where 43 and 63 make 53.
    EXPECT_DOUBLE_EQ(h.getMinAttackAtLevel(3), 43);
    h.type = 0;
    EXPECT_DOUBLE_EQ(h.getAvrageAttackAtLevel(3), (43 + 63) * 0.5);
    // Agility at level 5 is 34 + 4 * 2.5 = 44, which makes the factor 1.44 and the result about
    // 0.8471. The comparison allows a tiny difference because of floating-point rounding.
    EXPECT_NEAR(h.getAttackSpeedAtLevel(5), ((34 + 10) / 100.0 + 1) * 0.5882352941176471, 1e-12);
    EXPECT_NEAR(h.getAttackSpeedAtLevel(5), 0.8471, 1e-4);
    h.defense = 100;
    // With no growth, agility is the same at level 4 as at level 1, so the level does not alter
    // the result.
    h.agile_growth = 0;
    EXPECT_DOUBLE_EQ(h.getDamageReduceAtLevel(4), 0.5);
}

}  // namespace
