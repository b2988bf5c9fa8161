// The school list of the college circle as tables: the signed-byte sort,
// one group per letter whatever its case, the "#" group, the own school's
// "我的高校", the index titles, the city filter; and the school search by
// name, full pinyin or initials in any case, in the given order, each
// school once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/OVPostApiData.h"
#include "esports/discovery/OVEsportSchoolCircleVC.h"
#include "esports/discovery/OVEsportSchoolSeachVC.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "uikit/UITableViewIndex.h"

namespace {

using Names = std::vector<std::string>;

// Builds a row with the keys the school list reads. The city defaults to "city01" because just the
// city filter tests look at it.
Value school(const std::string& id, const std::string& name, const std::string& quanPin,
             const std::string& jianPin = "", const std::string& city = "city01") {
    return Value{{"_id", id}, {"name", name}, {"quanPin", quanPin}, {"jianPin", jianPin}, {"city", city}};
}

// Keeps the order of the rows, so comparing names checks the sort as well as the selection.
Names namesOf(const std::vector<Value>& schools) {
    Names names;
    for (const auto& entry : schools) names.push_back(stringForKey(entry, "name"));
    return names;
}

std::vector<Names> groupNames(const OVEsportSchoolCircleVC::Groups& groups) {
    std::vector<Names> out;
    for (const auto& group : groups) out.push_back(namesOf(group));
    return out;
}

// Grouping takes the player's own school from the OVPostApiData singleton, not from an argument.
// Without the reset on both sides, a school set by studyAt would lead the groups of whichever test
// runs next in the process.
class SchoolListTest : public ::testing::Test {
protected:
    void SetUp() override { OVPostApiData::resetSharedInstanceForTesting(); }
    void TearDown() override { OVPostApiData::resetSharedInstanceForTesting(); }
    // The signed-in player's esports profile names this school.
    static void studyAt(const std::string& id, const std::string& name, const std::string& quanPin) {
        auto profile = New<OVEsportUserModel>();
        profile->university = New<OVEsportUniversityModel>();
        profile->university->universityId = id;
        profile->university->name = name;
        profile->university->quanPin = quanPin;
        // The first byte stands in for the initials: "linjiangligongdaxue" gives "l". An empty
        // pinyin gives an empty string, as substr(0, 1) accepts it.
        profile->university->jianPin = quanPin.substr(0, 1);
        OVPostApiData::sharedInstance()->setEsportUserInfo(profile);
    }
};

const std::string kSearch = UITableViewIndexSearch;

// One input list with the groups and titles it must give. The titles run one longer than the
// groups, because the search entry stands before the first section.
struct GroupingCase {
    const char* what;
    std::vector<Value> schools;
    std::vector<Names> groups;
    Names titles;
};

TEST_F(SchoolListTest, GroupsAsTheTableSays) {
    // In the second case the byte sort puts upper case first: Anda, Beida, anhe, beida. Collecting
    // by letter regardless of case then gives A with 安大, 安和 and B with 北达, 北大. A grouping that
    // just compared neighbours in the sorted list would open A and B twice.
    const std::vector<GroupingCase> cases = {
        {"nothing", {}, {}, {kSearch}},
        {"upper case sorts first, both cases share one group",
         {school("1", "北大", "beida"), school("2", "北达", "Beida"), school("3", "安和", "anhe"),
          school("4", "安大", "Anda")},
         {{"安大", "安和"}, {"北达", "北大"}},
         {kSearch, "A", "B"}},
        {"a lower-case run between upper-case letters stays in its letter",
         {school("1", "百川", "baichuan"), school("2", "长安", "Changan"), school("3", "北原", "Beiyuan"),
          school("4", "楚天", "chutian")},
         {{"北原", "百川"}, {"长安", "楚天"}},
         {kSearch, "B", "C"}},
        {"no letter first: an empty pinyin, a lead byte above 0x7f, a digit, all in the last group",
         {school("1", "七里", "7li"), school("2", "无名", ""), school("3", "异码", "\xe5\xbc\x82"),
          school("4", "白鹭", "bailu")},
         {{"白鹭"}, {"无名", "异码", "七里"}},
         {kSearch, "B", "#"}},
        {"a missing pinyin counts as empty",
         {Value{{"_id", "9"}, {"name", "无拼音"}}, school("1", "云梦", "yunmeng")},
         {{"云梦"}, {"无拼音"}},
         {kSearch, "Y", "#"}},
    };
    for (const auto& c : cases) {
        // The "#" group shows the signed comparison: the empty pinyin comes first, then the lead
        // byte 0xe5, which is -27 as a signed char, then "7", which is 55. Comparing unsigned
        // bytes would put 异码 after 七里.
        const auto groups = OVEsportSchoolCircleVC::getCountryDataBy(c.schools);
        EXPECT_EQ(groupNames(groups), c.groups) << c.what;
        // The titles are computed from the groups just built, so section numbers and titles cannot
        // be checked against different lists.
        const auto titles = OVEsportSchoolCircleVC::getCountrySectionBy(groups);
        EXPECT_EQ(titles, c.titles) << c.what;
        // Without a school of his own the index reads as the sections.
        EXPECT_EQ(OVEsportSchoolCircleVC::indexTitlesFor(titles), c.titles) << c.what;
    }
}

TEST_F(SchoolListTest, TheOwnSchoolLeadsAsMySchoolAndStaysInItsLetter) {
    studyAt("un01", "临江理工大学", "linjiangligongdaxue");
    const std::vector<Value> schools{school("un03", "云梦大学", "yunmengdaxue"),
                                     school("un01", "临江理工大学", "linjiangligongdaxue")};
    const auto groups = OVEsportSchoolCircleVC::getCountryDataBy(schools);
    // The own school is listed twice on purpose: once in the leading group and once under L, where
    // a player browsing by letter expects it.
    EXPECT_EQ(groupNames(groups), (std::vector<Names>{{"临江理工大学"}, {"临江理工大学"}, {"云梦大学"}}));
    EXPECT_EQ(stringForKey(groups[0][0], "_id"), "un01");
    // The own-school entry is built from the profile and has no city.
    EXPECT_EQ(objectForKey(groups[0][0], "city"), nullptr);
    const auto titles = OVEsportSchoolCircleVC::getCountrySectionBy(groups);
    EXPECT_EQ(titles, (Names{kSearch, "我的高校", "L", "Y"}));
    // The side index shortens "我的高校" to its first character, while the search entry and the
    // letters pass through unchanged. Both lists keep the same length, so a position in one is the
    // same position in the other.
    EXPECT_EQ(OVEsportSchoolCircleVC::indexTitlesFor(titles), (Names{kSearch, "我", "L", "Y"}));
}

// With no rows to look the id up in, the leading group can come from the profile alone. It must
// appear even though no letter group follows.
TEST_F(SchoolListTest, TheOwnSchoolLeadsAnEmptyList) {
    studyAt("un99", "远方学院", "yuanfangxueyuan");
    const auto groups = OVEsportSchoolCircleVC::getCountryDataBy({});
    EXPECT_EQ(groupNames(groups), (std::vector<Names>{{"远方学院"}}));
    EXPECT_EQ(OVEsportSchoolCircleVC::getCountrySectionBy(groups), (Names{kSearch, "我的高校"}));
}

TEST_F(SchoolListTest, TheCityFilterKeepsFileOrder) {
    const std::vector<Value> schools{school("1", "甲", "jia", "j", "city01"), school("2", "乙", "yi", "y", "city02"),
                                     school("3", "丙", "bing", "b", "CITY01"), Value{{"_id", "4"}, {"name", "丁"}},
                                     school("5", "戊", "wu", "w", "city01")};
    struct Case {
        std::string cityId;
        Names names;
    };
    // City ids match whatever their case, so "city01" also finds 丙 with "CITY01". The row without
    // a city is left out everywhere, even for the empty id, which selects nothing instead of the
    // rows lacking a city.
    for (const auto& c : std::vector<Case>{{"city01", {"甲", "丙", "戊"}}, {"city02", {"乙"}}, {"city09", {}}, {"", {}}}) {
        EXPECT_EQ(namesOf(OVEsportSchoolCircleVC::schoolsOfCity(schools, c.cityId)), c.names) << c.cityId;
    }
}

TEST_F(SchoolListTest, TheFileGivesItsObjectsWithAnId) {
    struct Case {
        const char* json;
        Names names;
    };
    // Inside an array, entries that are not objects or have no "_id" are skipped and the rest
    // kept, and unknown keys do no harm. A top-level object, cut-off text and empty text each give
    // an empty list.
    const std::vector<Case> cases = {
        {R"([{"_id":"a","name":"甲","extra":[1]},{"name":"无编号"},3,null,{"_id":"b","name":"乙"}])", {"甲", "乙"}},
        {R"({"_id":"a","name":"甲"})", {}},
        {"[{\"_id\":\"a\"", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(namesOf(OVEsportSchoolCircleVC::parseUniversityFile(c.json)), c.names) << c.json;
}

TEST_F(SchoolListTest, TheShippedFileListsSchoolsOfThePickersCities) {
    const auto schools = OVEsportSchoolCircleVC::readUniversityFile();
    // The count is exact, so adding or removing a school in the shipped file means changing it
    // here too.
    ASSERT_EQ(schools.size(), 40u);
    for (const auto& entry : schools) {
        // A school with an empty pinyin would land under "#", and one with an empty city would be
        // found by no city filter.
        EXPECT_FALSE(stringForKey(entry, "quanPin").empty()) << stringForKey(entry, "name");
        EXPECT_FALSE(stringForKey(entry, "city").empty()) << stringForKey(entry, "name");
    }
    // The filter keeps file order, so this also fixes which "city01" school stands first in the
    // file.
    EXPECT_EQ(namesOf(OVEsportSchoolCircleVC::schoolsOfCity(schools, "city01")).front(), "临江理工大学");
}

TEST_F(SchoolListTest, SearchFindsByNamePinyinOrInitialsInAnyCase) {
    // The fourth row repeats the id "un01" under another name. It matches "临江" too, yet is missing
    // from the expected names, so duplicates are told by id and the first row stays. "École 大学"
    // has an accent that its pinyin lacks, which lets "ecole" find it.
    const std::vector<Value> schools{
        school("un01", "临江理工大学", "linjiangligongdaxue", "ljlgdx"),
        school("un02", "临江师范学院", "linjiangshifanxueyuan", "ljsfxy"),
        school("un03", "云梦大学", "yunmengdaxue", "ymdx"),
        school("un01", "临江理工大学(重复)", "linjiangligongdaxue", "ljlgdx"),
        school("un05", "École 大学", "ecoledaxue", "edx"),
    };
    struct Case {
        std::string text;
        Names names;
    };
    // A match may start anywhere in a field: "dx" is found at the end of "ljlgdx", "ymdx" and
    // "edx", but not in "ljsfxy". Empty text finds nothing, although an empty string is contained
    // in every name.
    const std::vector<Case> cases = {
        {"临江", {"临江理工大学", "临江师范学院"}},
        {"LinJiang", {"临江理工大学", "临江师范学院"}},
        {"LJSF", {"临江师范学院"}},
        {"ymdx", {"云梦大学"}},
        // Found by its name, its pinyin and its initials: listed once, where
        // it stands in the given list.
        {"dx", {"临江理工大学", "云梦大学", "École 大学"}},
        {"大学", {"临江理工大学", "云梦大学", "École 大学"}},
        {"ecole", {"École 大学"}},
        {"nothing", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesOf(OVEsportSchoolSeachVC::searchResultFilter(schools, c.text)), c.names) << c.text;
    }
}

}  // namespace
