/*
 * Tests hero search from three sides: the SQL text built from filter bits and typed text, the
 * heroes that come back from the database, and the row of buttons that produces the bits. Bits 0
 * and 1 stand for melee and ranged attack, bits 2 to 7 for positions 1 to 6. Typed text travels as
 * bound arguments, so the clause holds only placeholders for it. The bit meaning is shared by the
 * clause, the search and the buttons, so it can't be changed in one of them alone.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameDataTestSupport.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/Value.h"
#include "gamedata/browser/hero/OVHeroSearchFilterView.h"
#include "gamedata/browser/hero/OVHeroSearchHelper.h"
#include "uikit/UIButton.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"
#include "uikit/UITestDriver.h"

using gamedatatest::GameDataTest;

namespace {

// Returns a set, so searches compare by which heroes were found and not by their order.
std::set<long long> codesOf(const std::vector<Ref<OVHeroModel>>& heroes) {
    std::set<long long> codes;
    for (const auto& hero : heroes) codes.insert(hero->code);
    return codes;
}

// Passes no argument list, for tests that look at the clause text alone.
std::string clauseOf(std::uint64_t filter, const std::string& text) {
    return OVHeroSearchHelper::whereClauseWithFilter(filter, text, nullptr);
}


TEST(HeroSearchClauseTest, ClausesOfTheFilterBitsAndText) {
    // The inner query collects rows for either position, and the having count then keeps only
    // heroes with as many rows as positions asked for, which turns the "or" into "both".
    const std::string positions12 =
        "code in (select hero_code from hero_relate_position where position_code = 1 or position_code = 2 "
        "group by hero_code having count(*) >= 2 )";
    struct Case {
        std::uint64_t filter;
        const char* text;
        std::string where;
    };
    // Filter 3 asks for both attack kinds and so accepts type 2 alone. 4 + 32 sets bits 2 and 5,
    // which are positions 1 and 4. Parts come in a fixed order of attack, text and positions, and
    // an empty search gives no "where" at all.
    const Case cases[] = {
        {0, "", ""},
        {1, "", "where attack_type in (0,2)"},
        {2, "", "where attack_type in (1,2)"},
        {3, "", "where attack_type = 2"},
        {4 + 32, "",
         "where code in (select hero_code from hero_relate_position where position_code = 1 or position_code = 4 "
         "group by hero_code having count(*) >= 2 )"},
        {0, "a", "where (name like ? escape '\\' or short_name like ? escape '\\')"},
        {1 + 4 + 8, "a",
         "where attack_type in (0,2) and (name like ? escape '\\' or short_name like ? escape '\\') and " +
             positions12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clauseOf(c.filter, c.text), c.where) << "filter " << c.filter << " text " << c.text;
    }
}

TEST(HeroSearchClauseTest, TypedTextIsOnlyABoundEscapedPattern) {
    struct Case {
        const char* text;
        const char* pattern;
    };
    // A backslash goes before %, _ and the backslash itself, and a plain % is put at both ends:
    // a\b becomes %a\\b%. Quotes stay as typed, since a bound value is not part of the SQL text.
    const Case cases[] = {
        {"a", "%a%"}, {"'", "%'%"}, {"%", "%\\%%"}, {"_x", "%\\_x%"}, {"a\\b", "%a\\\\b%"},
        {"' or 1=1 --", "%' or 1=1 --%"},
    };
    for (const auto& c : cases) {
        std::vector<Value> arguments;
        const std::string where = OVHeroSearchHelper::whereClauseWithFilter(0, c.text, &arguments);
        EXPECT_EQ(where, "where (name like ? escape '\\' or short_name like ? escape '\\')") << c.text;
        // One argument for each placeholder, name and short_name.
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(arguments[0].get<std::string>(), c.pattern);
        EXPECT_EQ(arguments[1].get<std::string>(), c.pattern);
    }
}

// Every combination of the eight filter bits, with and without text, against
// the shipped database: the heroes found are those that a direct reading of
// the hero and position tables selects.
TEST_F(GameDataTest, EveryFilterCombinationSelectsTheMatchingHeroes) {
    struct HeroFacts {
        long long attackType;
        std::set<long long> positions;
        bool hasLetterA;
    };
    std::map<long long, HeroFacts> heroes;
    for (long long code : integers("select code from hero")) {
        const std::string id = std::to_string(code);
        HeroFacts facts;
        facts.attackType = integers("select attack_type from hero where code = " + id).at(0);
        const auto positions = integers("select position_code from hero_relate_position where hero_code = " + id);
        facts.positions = {positions.begin(), positions.end()};
        // SQLite's like ignores ASCII case, so the names are lowered before looking for the
        // letter.
        facts.hasLetterA = !integers("select 1 from hero where code = " + id +
                                     " and (instr(lower(name), 'a') > 0 or instr(lower(short_name), 'a') > 0)")
                                .empty();
        heroes[code] = facts;
    }
    ASSERT_FALSE(heroes.empty());
    for (const std::string text : {"", "a"}) {
        // 256 filters with two texts make 512 searches. Each expected set is built by dropping the
        // heroes that miss a condition.
        for (std::uint64_t filter = 0; filter < 256; ++filter) {
            const bool melee = filter & 1, ranged = filter & 2;
            std::set<long long> expected;
            for (const auto& [code, facts] : heroes) {
                if (melee && ranged && facts.attackType != 2) continue;
                if (melee && !ranged && facts.attackType != 0 && facts.attackType != 2) continue;
                if (ranged && !melee && facts.attackType != 1 && facts.attackType != 2) continue;
                bool holdsAll = true;
                for (int bit = 2; bit <= 7; ++bit) {
                    // Bit 2 is position 1 and bit 7 is position 6, and a hero must hold each
                    // chosen one: filter 36, bits 2 and 5, needs positions 1 and 4.
                    if ((filter & (1u << bit)) && !facts.positions.count(bit - 1)) holdsAll = false;
                }
                if (!holdsAll || (!text.empty() && !facts.hasLetterA)) continue;
                expected.insert(code);
            }
            EXPECT_EQ(codesOf(OVHeroSearchHelper::searchWithFilter(filter, text)), expected)
                << "filter " << filter << " text '" << text << "'";
        }
    }
}

TEST_F(GameDataTest, QuotesAndWildcardsSearchForThemselves) {
    const auto all = integers("select code from hero");
    // With several heroes present, finding exactly one below can't come from matching everything.
    ASSERT_GT(all.size(), 2u);
    // Unescaped, "%" and "_" would match every hero and a quote would break
    // the statement.
    for (const char* text : {"%", "_", "'", "\"", "%' or '1'='1", "\\"}) {
        // Rests on no shipped name holding these texts.
        EXPECT_TRUE(OVHeroSearchHelper::searchWithFilter(0, text).empty()) << text;
    }
    // The doubled quote is SQL's way to write one, so the stored name is O'Brook 50%_off. Each
    // fragment below occurs in it literally.
    execute("update hero set name = 'O''Brook 50%_off' where code = " + std::to_string(all.front()));
    for (const char* text : {"'", "O'B", "50%", "%_", "_off"}) {
        EXPECT_EQ(codesOf(OVHeroSearchHelper::searchWithFilter(0, text)), std::set<long long>{all.front()}) << text;
    }
}

TEST_F(GameDataTest, FilterButtonsToggleTheirBit) {
    auto filter = New<OVHeroSearchFilterView>();
    filter->setFrame(CGRect{0, 0, 375, 40});
    auto window = New<UIWindow>();
    window->addSubview(filter);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    std::vector<std::uint64_t> reported;
    filter->setFilterChanged([&](std::uint64_t value) { reported.push_back(value); });
    UITestDriver driver;
    auto tank = filter->buttonForBit(5);
    ASSERT_TRUE(tank);
    // Bit 5 has tag 205 here and the filter value 1 << 5 = 32.
    EXPECT_EQ(tank->tag(), 205);
    // The row is wider than the screen: scroll to the button first.
    filter->scrollView()->scrollRectToVisible(tank->frame(), false);
    window->layoutIfNeeded();
    ASSERT_TRUE(driver.tap(tank));
    EXPECT_TRUE(tank->isSelected());
    EXPECT_EQ(filter->searchFilter(), 32u);
    ASSERT_TRUE(driver.tap(tank));
    // The second tap clears the bit, so 0 is reported after 32.
    EXPECT_EQ(reported, (std::vector<std::uint64_t>{32, 0}));
    // Setting the value from code neither moves the buttons nor reports.
    filter->setSearchFilter(3);
    EXPECT_FALSE(filter->buttonForBit(0)->isSelected());
    EXPECT_EQ(reported.size(), 2u);
    // The row is 610 points of content, scrolled when narrower.
    EXPECT_EQ(filter->buttonForBit(7)->frame().maxX() + 10, 610);
}

}  // namespace
