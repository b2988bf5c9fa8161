// The two containers of a school's circle, which no screen opens yet: the
// own school's with its title menu, and any school's under paged titles;
// each writes its shots.
#include <gtest/gtest.h>

#include "SchoolCircleTestSupport.h"
#include "container/OVMenuDisplayVC.h"
#include "core/NSNotificationCenter.h"
#include "esports/discovery/OVCollegeGamingDetailVC.h"
#include "esports/discovery/OVGameCircleCorpsVC.h"
#include "esports/discovery/OVGameCircleDetaiVC.h"
#include "esports/discovery/OVGameCircleMemberVC.h"
#include "support/ViewShots.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVScrollMenuView.h"

namespace {

using schooltest::esportsReply;

// Answers both pages with fixed lists, three players from uid 100 on and the teams t1 and t2,
// whatever offset or filter a request carries. The routes are added after the base fixture's
// SetUp.
class GameCircleContainersTest : public schooltest::SchoolCircleTest {
protected:
    void SetUp() override {
        SchoolCircleTest::SetUp();
        route("users(", [](const std::string&) {
            return testsupport::CannedReply{200, "application/json",
                                            esportsReply(Value{{"users", schooltest::playersJson(100, 3, "江")}})};
        });
        route("teams(", [](const std::string&) {
            return testsupport::CannedReply{200, "application/json",
                                            esportsReply(Value{{"teams", schooltest::teamsJson(1, 2)}})};
        });
    }
};

TEST_F(GameCircleContainersTest, TheOwnSchoolsMenuShowsOnePageAtATime) {
    // The page is given no school of its own, so un01 in both children below can only come from
    // the stored profile. It has to be set before the page is made and shown.
    setProfile("un01");
    auto page = New<OVGameCircleDetaiVC>();
    show(page);
    pump();
    ASSERT_EQ(page->vcs().size(), 2u);
    EXPECT_EQ(page->memberVC()->uiniversityId, "un01");
    EXPECT_TRUE(page->memberVC()->isMyUniversity);
    EXPECT_EQ(page->cropsVC()->universityId, "un01");
    EXPECT_EQ(page->menuView()->itemTitleArray(), (std::vector<std::string>{"成员列表", "发现校内战队"}));
    // Only the chosen page is a child; the other exists in vcs() but stays out of the hierarchy
    // until its title is picked.
    EXPECT_EQ(page->childViewControllers().size(), 1u);
    EXPECT_EQ(page->childViewControllers()[0], page->memberVC());
    writeViewShot(window, "circle-own-members");

    // The current title changes nothing.
    page->scrollMenuView(*page->menuView(), 0);
    EXPECT_EQ(page->childViewControllers()[0], page->memberVC());

    page->scrollMenuView(*page->menuView(), 1);
    pump();
    EXPECT_EQ(page->currentIndex(), 1);
    ASSERT_EQ(page->childViewControllers().size(), 1u);
    EXPECT_EQ(page->childViewControllers()[0], page->cropsVC());
    EXPECT_FALSE(page->memberVC()->view()->superview());
    // UIKit scrolls to the top on a status bar tap only when a single scroll view on screen allows
    // it, so the flag has to move along with the page.
    EXPECT_TRUE(page->cropsVC()->tableView()->scrollsToTop());
    EXPECT_FALSE(page->memberVC()->tableView()->scrollsToTop());
    const auto& scroll = page->menuView()->scrollView();
    // The last title brings the menu to its far end. When the titles are narrower than the menu
    // the difference is negative, and the lower bound of 0 keeps the menu where it is.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, std::max<CGFloat>(0, scroll->contentSize().width - scroll->frame().width()));
    writeViewShot(window, "circle-own-teams");

    // Back to the members: the list loaded before is still there.
    page->scrollMenuView(*page->menuView(), 0);
    // Nothing is pumped between the switch and this check, so the three players come from the kept
    // page and not from a new reply.
    EXPECT_EQ(page->memberVC()->players().size(), 3u);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 0);
}

TEST_F(GameCircleContainersTest, AnySchoolsCircleTellsItsPagesWhetherItIsTheOwnSchool) {
    struct Case {
        std::string school;
        bool mine;
    };
    for (const auto& c : std::vector<Case>{{"un01", true}, {"un02", false}}) {
        // The player's school is un01 in both rounds; only the school on show changes, so the flag
        // must come from comparing the two.
        setProfile("un01");
        auto page = New<OVCollegeGamingDetailVC>();
        page->universityId = c.school;
        page->schoolName = c.mine ? "临江理工大学" : "临江师范学院";
        show(page);
        pump();
        EXPECT_EQ(page->title(), page->schoolName + "电竞协会");
        EXPECT_EQ(page->member()->isMyUniversity, c.mine);
        EXPECT_EQ(page->crops()->isMyUniversity, c.mine);
        EXPECT_EQ(page->member()->uiniversityId, c.school);
        // Both pages are children at once here, unlike in the own school's container, which swaps
        // them.
        EXPECT_EQ(page->childViewControllers().size(), 2u);
        EXPECT_EQ(page->childViewControllers()[0]->title(), "成员列表");
        EXPECT_EQ(page->childViewControllers()[1]->title(), "发现校内战队");
        if (c.mine) writeViewShot(window, "circle-any-members");
    }
}

TEST_F(GameCircleContainersTest, OpeningOnTheTeamsStartsOnRecruitingAndTheNotesAreFiltered) {
    setProfile("un01");
    auto page = New<OVCollegeGamingDetailVC>();
    page->universityId = "un02";
    page->schoolName = "临江师范学院";
    // Must be set before show, which loads the page with its starting title.
    page->defaultSelectCrop = true;
    show(page);
    pump();
    EXPECT_EQ(page->selectIndex(), OVCollegeGamingDetailVC::kTeamsIndex);
    // A teams page opened by itself asks for status 0; opening on this title moves it to 1, the
    // recruiting teams.
    EXPECT_EQ(page->crops()->status(), 1);
    writeViewShot(window, "circle-any-recruiting");

    // A second tap on a title refreshes its page; others' notes change nothing.
    auto& centre = NSNotificationCenter::defaultCenter();
    const auto before = queriesOf("teams(").size();
    // The sender is a member page outside this container, so the note has to be told apart by its
    // object and not by its name alone.
    centre.post(OVMenuDisplayVC::kRepeatClickTitleNote, New<OVGameCircleMemberVC>());
    // Pumped before counting, so that a request started by mistake would have reached the fake.
    pump();
    EXPECT_EQ(queriesOf("teams(").size(), before);
    centre.post(OVMenuDisplayVC::kRepeatClickTitleNote, page->crops());
    pump();
    EXPECT_GT(queriesOf("teams(").size(), before);

    // Moving to the teams ends an open member search.
    page->member()->searchBarShouldBeginEditing(*page->member()->searchBar());
    ASSERT_TRUE(page->member()->isSearching());
    // A note that names the member page itself must leave its search open; only arriving at the
    // teams ends it.
    centre.post(OVMenuDisplayVC::kClickOrScrollDidFinishNote, page->member());
    EXPECT_TRUE(page->member()->isSearching());
    centre.post(OVMenuDisplayVC::kClickOrScrollDidFinishNote, page->crops());
    pump();
    EXPECT_FALSE(page->member()->isSearching());
    EXPECT_EQ(page->selectIndex(), OVCollegeGamingDetailVC::kTeamsIndex);
}

}  // namespace
