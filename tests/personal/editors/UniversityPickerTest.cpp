// The university picker: grouping and index titles as pure functions, then
// the page over the shipped list (search, index, choice) and over a missing
// or broken one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "6_util/NSBundle+Orvyn.h"
#include "core/Sandbox.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "foundation/ValueAccess.h"
#include "personal/contest/OVCollegsCell.h"
#include "personal/contest/OVUniversityPickerVC.h"
#include "personal/editors/PersonalEditorTest.h"
#include "storage/NSBundle.h"
#include "support/ViewShots.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewIndex.h"
#include "uikit/UITextField.h"
#include "widgets/OVPersonalNoneDataView.h"

namespace personaltest {
namespace {

// Feeds the picker's static functions hand-made entries, then drives the page itself inside a
// navigation controller. Entries made here pass through grouping, and the groups in turn give the
// index titles, so the title checks rest on the grouping. The page tests share a fixture that
// opens the picker over a root page and collects each choice made through its callback. Search is
// exercised both by calling the search bar's delegate method and by typing through the UI driver.
// For the missing or broken list, the main bundle is pointed at a sandbox folder before the picker
// opens.
Value uni(const std::string& id, const std::string& name, const std::string& quanPin, const std::string& jianPin) {
    return Value{{"_id", id}, {"name", name}, {"quanPin", quanPin}, {"jianPin", jianPin}, {"city", "city01"}};
}

// Keeps the nesting of the groups, so a comparison catches a wrong group boundary as well as a
// wrong order; a group without entries would show as an empty inner list.
std::vector<std::vector<std::string>> namesOf(const std::vector<OVUniversityPickerVC::Group>& groups) {
    std::vector<std::vector<std::string>> names;
    for (const auto& group : groups) {
        names.emplace_back();
        for (const auto& entry : group) names.back().push_back(stringForKey(entry, "name"));
    }
    return names;
}

TEST(UniversityGroupingTest, GroupsFollowTheInitialsAndTheRestGoesFirstUnderHash) {
    std::vector<Value> list{OVUniversityPickerVC::noneUniversity(),
                            uni("1", "云梦大学", "yunmengdaxue", "ymdx"),
                            uni("2", "白鹭学院", "bailuxueyuan", "blxy"),
                            uni("3", "北原科技学院", "beiyuankejixueyuan", "bykjxy"),
                            uni("4", "Aster学院", "Asterxueyuan", "Axy"),
                            uni("5", "athena学院", "athenaxueyuan", "axy"),
                            uni("6", "一中", "1zhong", "1z"),
                            uni("7", "无名", "", "")};
    const auto groups = OVUniversityPickerVC::getAttenDataBy(list);
    // Plain byte order puts "Asterxueyuan" (A is 0x41) before "athenaxueyuan" (a is 0x61), and
    // "bailu..." before "beiyuan..." within one group. An empty quanPin sorts before everything,
    // so 无名 leads the first group, and the digit of "1zhong" lands there too because it is no
    // letter.
    EXPECT_EQ(namesOf(groups), (std::vector<std::vector<std::string>>{
                                   {"无名", "无", "一中"},
                                   {"Aster学院"},
                                   {"athena学院"},
                                   {"白鹭学院", "北原科技学院"},
                                   {"云梦大学"},
                               }))
        << "sorted by quanPin byte by byte; case opens its own group";
    // Titles are upper-cased initials, so the separate groups for "A" and "a" both read "A". The
    // search symbol in front makes six titles for five groups, which shifts each group's title
    // index up by one.
    EXPECT_EQ(OVUniversityPickerVC::getAttenSectionBy(groups),
              (std::vector<std::string>{UITableViewIndexSearch, "#", "A", "A", "B", "Y"}));
}

TEST(UniversityGroupingTest, ListTextsGiveTheirObjectsAfterNoneOrNothing) {
    struct Case {
        const char* text;
        // Counts the 无 entry at the front as well; nullopt means the text is refused as a list.
        std::optional<std::size_t> entries;
    };
    // An empty array is still a valid list and yields just 无, while a JSON object, a cut-off text
    // and an empty text yield nothing. In the mixed array the number, the string and the null are
    // dropped, leaving 无 and one object, which counts even without a name.
    const Case cases[] = {
        {R"([{"_id":"a","name":"甲"},{"_id":"b","name":"乙"}])", 3},
        {R"([1, "x", null, {"_id":"a"}])", 2},
        {"[]", 1},
        {R"({"_id":"a"})", std::nullopt},
        {"[{", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto list = OVUniversityPickerVC::entriesOfList(c.text);
        ASSERT_EQ(list.has_value(), c.entries.has_value());
        // The assertion above has already matched both sides, so a refused text is done here;
        // reading the front of it would dereference an empty optional.
        if (!list) continue;
        EXPECT_EQ(list->size(), *c.entries);
        EXPECT_EQ(stringForKey(list->front(), "name"), "无");
    }
}

class UniversityPickerTest : public PersonalEditorTest {
protected:
    // The root controller goes in first so that the picker has a page to return to once a choice
    // closes it. The callback appends to the fixture's list, which is not cleared here, so choices
    // add up when a test opens the picker twice.
    Ref<OVUniversityPickerVC> open() {
        show(New<UIViewController>());
        picker = New<OVUniversityPickerVC>();
        picker->didSelectedUniversity = [this](const Ref<OVEsportUniversityModel>& u) { chosen.push_back(u); };
        push(picker);
        return picker;
    }
    std::vector<std::string> resultNames() {
        std::vector<std::string> names;
        for (const auto& entry : picker->resultSearchArray()) names.push_back(stringForKey(entry, "name"));
        return names;
    }
    // The main bundle becomes a folder whose framework bundle holds `list` (none: no file).
    void shipList(const std::optional<std::string>& list) {
        const auto root = Sandbox::root() / "bundle";
        std::filesystem::create_directories(root / "OrvynFrameworks.bundle");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a picker reads it. Without a list the folder is still made and only the file
        // is absent.
        if (list) std::ofstream(root / "OrvynFrameworks.bundle" / "universities.json") << *list;
        NSBundle::setMainBundlePath(root.string());
        generatedRoot = NSBundle_Orvyn::generatedResourcesRoot();
        NSBundle_Orvyn::setGeneratedResourcesRoot("");
    }
    void TearDown() override {
        if (generatedRoot) NSBundle_Orvyn::setGeneratedResourcesRoot(*generatedRoot);
        PersonalEditorTest::TearDown();
    }

    Ref<OVUniversityPickerVC> picker;
    std::vector<Ref<OVEsportUniversityModel>> chosen;
    std::optional<std::string> generatedRoot;
};

TEST_F(UniversityPickerTest, TheShippedListShowsGroupedWithNoneFirstAndAnIndex) {
    open();
    ASSERT_EQ(picker->universities().size(), 41u) << "forty universities and 无";
    EXPECT_EQ(picker->sectionTitleArray().front(), UITableViewIndexSearch);
    EXPECT_EQ(picker->sectionTitleArray()[1], "#");
    EXPECT_EQ(stringForKey(picker->nationData().front().front(), "name"), "无");
    // The table has one section more than there are groups, the same surplus the search symbol
    // gives the titles. Title index and section number therefore agree, as the check of "B" with
    // index 3 and section 3 shows.
    EXPECT_EQ(picker->tableView()->numberOfSections(), static_cast<NSInteger>(picker->nationData().size()) + 1);
    EXPECT_TRUE(shows("无"));
    EXPECT_TRUE(shows("选择高校"));
    EXPECT_EQ(picker->tableViewSectionForSectionIndexTitle(*picker->tableView(), UITableViewIndexSearch, 0), -1)
        << "the search symbol scrolls to the field, no section";
    EXPECT_EQ(picker->tableViewSectionForSectionIndexTitle(*picker->tableView(), "B", 3), 3);
    EXPECT_FALSE(picker->emptyView() && !picker->emptyView()->isHidden());
    EXPECT_FALSE(writeViewShot(window, "university-picker").empty());
}

TEST_F(UniversityPickerTest, SearchFindsByNamePinyinAndInitialsInEitherCaseOnce) {
    open();
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // The expected names are exact lists, so an entry that matches through more than one of its
    // fields must still appear once. "LinJiangLiGong" is only the beginning of the full pinyin, so
    // a partial text is enough.
    const Case cases[] = {
        {"ljlg", {"临江理工大学"}},
        {"LJLG", {"临江理工大学"}},
        {"LinJiangLiGong", {"临江理工大学"}},
        {"#", {"无"}},
        {"无", {"无"}},
        {"青川", {"青川大学"}},
        {"qcdx", {"青川大学"}},
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // One picker serves all the cases, so each text has to replace the results of the one
        // before; "zzz" comes after a match and would expose leftovers.
        picker->searchBarTextDidChange(*picker->searchBar(), c.text);
        EXPECT_EQ(resultNames(), c.names);
    }
    picker->searchBarTextDidChange(*picker->searchBar(), "");
    EXPECT_TRUE(picker->resultSearchArray().empty()) << "clearing the text empties the results";
}

TEST_F(UniversityPickerTest, AChoiceFromTheResultsHandsBackTheModelAndCloses) {
    open();
    ASSERT_TRUE(driver.tap(picker->searchBar()->searchField()));
    ASSERT_TRUE(picker->displayer()->isActive());
    driver.typeText("ymdx");
    settle();
    ASSERT_EQ(resultNames(), std::vector<std::string>{"云梦大学"});
    EXPECT_FALSE(writeViewShot(window, "university-picker-search").empty());
    ASSERT_TRUE(driver.tapText("云梦大学"));
    settle();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->universityId, "un03");
    EXPECT_EQ(chosen[0]->name, "云梦大学");
    EXPECT_EQ(chosen[0]->jianPin, "ymdx");
    // The city is a nested model of its own, so it is checked for presence before its id is read.
    ASSERT_TRUE(chosen[0]->city);
    EXPECT_EQ(chosen[0]->city->cityId, "city02");
    // A choice ends the search as well as the page: the display controller goes inactive and only
    // the root controller is left.
    EXPECT_FALSE(picker->displayer()->isActive());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(UniversityPickerTest, NoneHandsBackAnEmptyIdNamedNone) {
    open();
    ASSERT_TRUE(driver.tapText("无"));
    settle();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->universityId, "");
    EXPECT_EQ(chosen[0]->name, "无");
}

TEST_F(UniversityPickerTest, AMissingOrBrokenListShowsAnEmptyStateAndKeepsNone) {
    // The missing case has to run first: shipList never deletes a file, so the broken text written
    // in the second round would still be lying there.
    for (const auto& list : {std::optional<std::string>{}, std::optional<std::string>{"[{\"_id\":"}}) {
        SCOPED_TRACE(list ? "broken" : "missing");
        shipList(list);
        open();
        ASSERT_EQ(picker->universities().size(), 1u);
        ASSERT_TRUE(picker->emptyView());
        EXPECT_FALSE(picker->emptyView()->isHidden());
        // The 无 row must stay tappable while the empty state is showing.
        ASSERT_TRUE(driver.tapText("无"));
        settle();
        // The list of choices carries over between the rounds, so the newest one is at the back.
        EXPECT_EQ(chosen.back()->name, "无");
    }
}

}  // namespace
}  // namespace personaltest
