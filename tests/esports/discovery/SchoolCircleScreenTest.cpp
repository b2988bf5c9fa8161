// The college circle page on screen with the shipped universities file: the
// own school first, nationwide and city modes with the empty state, the
// index's search symbol, a change of city or school elsewhere in the app,
// the search page it opens, a school's circle, and "加入".
#include <gtest/gtest.h>

#include <algorithm>

#include "SchoolCircleTestSupport.h"
#include "6_util/UISearchBar+Common.h"
#include "core/NSNotificationCenter.h"
#include "esports/discovery/OVEsportSchoolCircleVC.h"
#include "esports/discovery/OVEsportSchoolSeachVC.h"
#include "esports/discovery/OVEsportShcoolCell.h"
#include "esports/discovery/OVEsportShoolCircleHeaderView.h"
#include "esports/discovery/OVGameCircleMemberVC.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "foundation/ValueAccess.h"
#include "personal/contest/OVPersonalTrueInfoSettingVC.h"
#include "social/city/OVCitySelectedVC.h"
#include "storage/NSUserDefaults.h"
#include "support/ViewShots.h"
#include "uikit/UITextField.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewIndex.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

// The page reads the player's school and the chosen city from shared state, so tests set both
// before open() and post a notification when they change them later.
class SchoolCircleScreenTest : public schooltest::SchoolCircleTest {
protected:
    // Writes the stored choice only. A page that is already open learns of it through the
    // city-change notification.
    void chooseCity(const std::string& id, const std::string& name) {
        NSUserDefaults::standardUserDefaults()->setObject(OVCitySelectedVC::kSelectedCityKey,
                                                          Value{{"_id", id}, {"name", name}});
    }
    Ref<OVEsportSchoolCircleVC> open() {
        auto page = New<OVEsportSchoolCircleVC>();
        page->setTitle("高校电竞圈");
        show(page);
        pump();
        return page;
    }
};

TEST_F(SchoolCircleScreenTest, TheOwnSchoolLeadsInBothModesAndAnEmptyCityShowsItsTip) {
    setProfile("un01");
    chooseCity("city01", "临江");
    auto page = open();
    auto table = page->tableView();
    ASSERT_EQ(page->countryArray().size(), 40u);
    // Entry 0 stands before the school groups, so the own school, as the leading group, is at 1.
    // The index array runs parallel and shows its first character.
    EXPECT_EQ(page->countrySection()[1], "我的高校");
    EXPECT_EQ(page->countryIndexArray()[1], "我");
    EXPECT_EQ(table->sectionIndexTitles(), page->countryIndexArray());
    EXPECT_TRUE(shows("我的高校"));
    EXPECT_TRUE(shows(" 临江 "));
    writeViewShot(window, "school-circle-nationwide");

    UITestDriver driver;
    // The spaces belong to the button's title, and the tap looks for that exact text.
    ASSERT_TRUE(driver.tapText(" 临江 "));
    pump();
    EXPECT_FALSE(page->isCountryType());
    EXPECT_EQ(page->citySection()[1], "我的高校");
    EXPECT_EQ(page->cityArray().size(), 8u);
    EXPECT_FALSE(table->backgroundView());
    writeViewShot(window, "school-circle-city");

    // A city without schools: the tip behind the list, under "我的高校".
    chooseCity("city99", "远方");
    // The new city is stored first, because the page reads it while handling this notification.
    // The other way round it would reload the old city.
    NSNotificationCenter::defaultCenter().post(OVCitySelectedVC::kCityChangeNotification);
    pump();
    EXPECT_FALSE(page->isCountryType());
    EXPECT_TRUE(shows(" 远方 "));
    EXPECT_TRUE(page->cityArray().empty());
    // cityArray counts the city's own schools and is empty, yet the player's school keeps its
    // section after the leading one. The tip therefore depends on the city's schools and not on
    // the number of sections.
    EXPECT_EQ(table->numberOfSections(), 2);
    ASSERT_TRUE(table->backgroundView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "该城市暂无高校电竞圈哦~");

    ASSERT_TRUE(driver.tapText(" 全国 "));
    pump();
    EXPECT_TRUE(page->isCountryType());
    // Leaving city mode must take the tip away, or it would stay behind the full list.
    EXPECT_FALSE(table->backgroundView());
}

TEST_F(SchoolCircleScreenTest, TheSelectedHeaderButtonRunsNothingAndTheIndexSearchSymbolSelectsNoSection) {
    auto page = open();
    int runs = 0;
    auto header = page->headerView();
    header->setCountryClickBlcok([&] { ++runs; });
    // Nationwide mode is selected when the page opens, so pressing its button again must not run
    // the block and reload the list.
    header->countryClick();
    EXPECT_EQ(runs, 0);
    // Without any city the button reads " 未知 " and city mode lists nothing.
    EXPECT_EQ(header->listBtn()->titleForState(UIControlStateNormal), " 未知 ");
    // -1 means no section to jump to. A letter keeps its index, 3 for 3, since titles and sections
    // run parallel.
    EXPECT_EQ(page->tableViewSectionForSectionIndexTitle(*page->tableView(), UITableViewIndexSearch, 0), -1);
    EXPECT_EQ(page->tableViewSectionForSectionIndexTitle(*page->tableView(), "L", 3), 3);
    EXPECT_EQ(page->tableView()->contentOffset().y, 0);
}

TEST_F(SchoolCircleScreenTest, ANewSchoolElsewhereRebuildsTheGroups) {
    auto page = open();
    EXPECT_NE(page->countrySection()[1], "我的高校");
    setProfile("un01");
    // Changing the profile alone does not reach the open page. This notification makes it read the
    // school again and rebuild its groups.
    NSNotificationCenter::defaultCenter().post(OVEsportSchoolCircleVC::kUniversityChangeNotification);
    pump();
    EXPECT_EQ(page->countrySection()[1], "我的高校");
    EXPECT_EQ(page->university()->universityId, "un01");
}

TEST_F(SchoolCircleScreenTest, TheSearchBarOpensTheSearchWithTheModesSchoolsAndLeavesNoTint) {
    setProfile("un01");
    chooseCity("city01", "临江");
    auto page = open();
    UITestDriver driver;
    driver.tapText(" 临江 ");
    pump();
    // The answer is false because this bar never takes the text itself. Touching it presents the
    // search page, which has its own bar.
    EXPECT_FALSE(page->searchBarShouldBeginEditing(*page->mSearchBar()));
    pump();
    auto nav = page->navigationController();
    // The search comes inside a navigation controller of its own, so the page's stack stays as it
    // was.
    auto presented = std::dynamic_pointer_cast<UINavigationController>(nav->presentedViewController());
    ASSERT_TRUE(presented);
    auto search = std::dynamic_pointer_cast<OVEsportSchoolSeachVC>(presented->topViewController());
    ASSERT_TRUE(search);
    // The city's schools as the file lists them, without the own-school entry.
    EXPECT_EQ(search->schoolArrays().size(), page->cityArray().size());
    EXPECT_EQ(search->searchResultValuesArray().size(), page->cityArray().size());
    writeViewShot(window, "school-search");
    // The field is as high as a search field, inside the low bar of the title.
    const auto& searchBar = search->mySearchBar();
    searchBar->layoutIfNeeded();
    const CGRect field = searchBar->searchField()->frame();
    EXPECT_GE(field.height(), std::min<CGFloat>(28, searchBar->bounds().height())) << searchBar->bounds().height();
    EXPECT_LE(field.maxY(), searchBar->bounds().height());
    // The tint would be a subview found by this tag, so a null result means that none was left
    // behind.
    EXPECT_FALSE(page->mSearchBar()->viewWithTag(UISearchBar_Common::kSearchBarColourTag));

    // Typing narrows, clearing brings the whole list back in its order.
    search->searchBarTextDidChange(*search->mySearchBar(), "SF");
    // Letters match the pinyin initials anywhere in a name: SF finds 师范 in the middle of 临江师范学院.
    // Case does not matter, as the lower-case ljlg below finds 临江理工.
    ASSERT_EQ(search->searchResultValuesArray().size(), 1u);
    EXPECT_EQ(stringForKey(search->searchResultValuesArray()[0], "name"), "临江师范学院");
    search->searchBarTextDidChange(*search->mySearchBar(), "");
    // The first id equals the first of the city's list, so clearing restores the original order
    // and not just the number of rows.
    EXPECT_EQ(stringForKey(search->searchResultValuesArray()[0], "_id"), stringForKey(page->cityArray()[0], "_id"));

    // A pick closes the search first, then opens the school's circle.
    search->searchBarTextDidChange(*search->mySearchBar(), "ljlg");
    search->tableViewDidSelectRowAtIndexPath(*search->tableView(), NSIndexPath(0, 0));
    pump();
    EXPECT_FALSE(nav->presentedViewController());
    // The circle is looked for on the page's own stack, because the search and its navigation
    // controller are gone by now.
    auto circle = std::dynamic_pointer_cast<OVGameCircleMemberVC>(nav->topViewController());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->title(), "临江理工大学电竞协会");
    // The picked school has the id set in the profile, un01, which marks the circle as the
    // player's own.
    EXPECT_TRUE(circle->isMyUniversity);
    EXPECT_EQ(circle->uiniversityId, "un01");
}

TEST_F(SchoolCircleScreenTest, CancelClosesTheSearchWithoutAPick) {
    auto page = open();
    page->searchBarShouldBeginEditing(*page->mSearchBar());
    pump();
    auto nav = page->navigationController();
    ASSERT_TRUE(nav->presentedViewController());
    UITestDriver driver;
    EXPECT_TRUE(driver.pressBarButton("取消"));
    pump();
    EXPECT_FALSE(nav->presentedViewController());
    // Just the college page is left on the stack, so cancelling opened no circle.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(SchoolCircleScreenTest, APlayerWithoutASchoolJoinsThroughTheProfileEditorWithTheSchool) {
    setProfile("");
    auto page = open();
    auto table = page->tableView();
    // Section 1 is the first with schools here, as this player has no school to lead the list.
    auto cell = std::dynamic_pointer_cast<OVEsportShcoolCell>(table->cellForRowAtIndexPath(NSIndexPath(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->joinbtn()->isHidden());
    EXPECT_TRUE(cell->outBtn()->isHidden());
    cell->joinAction();
    pump();
    UITestDriver driver;
    // Joining asks for confirmation first, and the editor is pushed only once that is given.
    EXPECT_TRUE(shows("请完善学校相关资料"));
    ASSERT_TRUE(driver.tapText("确认"));
    pump();
    auto editor = std::dynamic_pointer_cast<OVPersonalTrueInfoSettingVC>(page->navigationController()->topViewController());
    ASSERT_TRUE(editor);
}

TEST_F(SchoolCircleScreenTest, WithoutAProfileJoinDoesNothing) {
    // No profile is set at all, unlike the test above, where one exists without a school. The
    // button is visible in both, but here the tap must not even bring up the question.
    auto page = open();
    auto cell = std::dynamic_pointer_cast<OVEsportShcoolCell>(page->tableView()->cellForRowAtIndexPath(NSIndexPath(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->joinbtn()->isHidden());
    cell->joinAction();
    pump();
    EXPECT_FALSE(page->navigationController()->presentedViewController());
}

}  // namespace
