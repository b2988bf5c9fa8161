// A school's members against the loopback esports fake: administrators and
// players side by side, paging, the position sent, the name search display
// over the loaded players, and follows from the results.
#include <gtest/gtest.h>

#include "SchoolCircleTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "esports/discovery/OVGameCircleMemberVC.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "social/circle/OVCircleAdminCell.h"
#include "social/nearby/OVLocalFriendsCell.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"

namespace {

using schooltest::esportsReply;
using schooltest::playersJson;

// Serves a school with its administrators and two pages of players. The handlers read the fields
// when asked, so a test can change them before it calls open.
class GameCircleMemberTest : public schooltest::SchoolCircleTest {
protected:
    void SetUp() override {
        SchoolCircleTest::SetUp();
        route("university(", [this](const std::string&) {
            return testsupport::CannedReply{200, "application/json",
                                            esportsReply(Value{{"university", Value{{"id", "un01"}, {"name", "临江理工大学"},
                                                                                    {"administrator", admins}}}})};
        });
        route("users(", [this](const std::string& body) {
            // The comma makes 0 the whole number. Any request without "offset:0," is answered with
            // the second page, so a third page would repeat it.
            const bool later = body.find("offset:0,") == std::string::npos;
            return testsupport::CannedReply{200, "application/json",
                                            esportsReply(Value{{"users", later ? secondPage : firstPage}})};
        });
    }
    // The school has to be set before show, where loading starts; after the pump both the
    // administrators and the first players are in.
    Ref<OVGameCircleMemberVC> open() {
        auto page = New<OVGameCircleMemberVC>();
        page->uiniversityId = "un01";
        page->setTitle("临江理工大学电竞协会");
        show(page);
        pump();
        return page;
    }
    Value admins = Value::array({Value{{"uid", 70001}, {"name", "林一舟"}}, Value{{"uid", 70002}, {"name", "周远山"}}});
    // Ten players, uids 100 to 109, are exactly the limit asked for, so the page must expect more.
    // Each name is the prefix followed by the uid.
    Value firstPage = playersJson(100, 10, "江");
    // Two players are fewer than the limit and end the paging. Their names mix capitals and an
    // accent for the search test.
    Value secondPage = Value::array({Value{{"uid", 200}, {"name", "ABle"}}, Value{{"uid", 201}, {"name", "áb石"}}});
};

TEST_F(GameCircleMemberTest, AdministratorsAndPlayersLoadSideBySideAndPage) {
    auto page = open();
    auto table = page->tableView();
    ASSERT_EQ(page->adminArray().size(), 2u);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->numberOfRowsInSection(1), 10);
    EXPECT_TRUE(shows("管理员"));
    const auto users = queriesOf("users(");
    ASSERT_EQ(users.size(), 1u);
    // The school's players of every city and sex, from 0, 0 before a fix.
    for (const char* part : {R"(universityId:\"un01\")", R"(cityId:\"\")", "sex:0", "offset:0", "limit:10",
                             "latitude:0.000000", "longitude:0.000000"}) {
        // The quotes are looked for with their backslashes, because the query travels as a string
        // inside a JSON body.
        EXPECT_NE(users[0].find(part), std::string::npos) << part << " in " << users[0];
    }
    // A full page keeps a footer; the next page starts after the ten.
    ASSERT_TRUE(page->moreFooter());
    page->loadMoreMembers();
    pump();
    ASSERT_EQ(queriesOf("users(").size(), 2u);
    EXPECT_NE(queriesOf("users(")[1].find("offset:10"), std::string::npos);
    // Ten and two make twelve. The short second page shows that the list has ended, so its footer
    // goes.
    EXPECT_EQ(page->players().size(), 12u);
    EXPECT_FALSE(page->moreFooter());
}

TEST_F(GameCircleMemberTest, ASchoolWithoutAdministratorsShowsTheTipRowThatOpensNothing) {
    admins = Value::array();
    auto page = open();
    auto table = page->tableView();
    // The one row is the tip and not an administrator, which is why its cell has no user and a tap
    // on it has nobody to open.
    ASSERT_EQ(table->numberOfRowsInSection(0), 1);
    auto cell = std::dynamic_pointer_cast<OVCircleAdminCell>(page->tableViewCellForRowAtIndexPath(*table, NSIndexPath(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->user());
    auto nav = page->navigationController();
    page->tableViewDidSelectRowAtIndexPath(*table, NSIndexPath(0, 0));
    pump();
    // One controller on the stack is the member page itself; a profile pushed by mistake would
    // make it two.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(GameCircleMemberTest, TheSearchDisplayNarrowsTheLoadedPlayersOnly) {
    auto page = open();
    page->loadMoreMembers();
    pump();
    // Taken after both pages have loaded, so any rise up to the last check would mean that typing
    // had asked the server.
    const auto before = esports.requestCount();
    page->searchBarShouldBeginEditing(*page->searchBar());
    ASSERT_TRUE(page->isSearching());
    struct Case {
        std::string text;
        std::vector<std::int64_t> uids;
    };
    // Names are matched without regard to case or accents; administrators
    // ("林一舟") are never among the results.
    for (const auto& c : std::vector<Case>{{"ab", {200, 201}}, {"AB", {200, 201}}, {"江105", {105}}, {"林一舟", {}}}) {
        page->searchBarTextDidChange(*page->searchBar(), c.text);
        std::vector<std::int64_t> uids;
        for (const auto& player : page->resultSearchArray()) uids.push_back(player->uid);
        EXPECT_EQ(uids, c.uids) << c.text;
        // The results table is the search display's own, so its row count has to follow the
        // results and not the twelve loaded players.
        auto results = page->displayer()->searchResultsTableView();
        EXPECT_EQ(results->numberOfRowsInSection(0), static_cast<NSInteger>(c.uids.size())) << c.text;
    }
    // The returned value tells the search display whether to reload its table: false when the text
    // matches nobody, true when there are results.
    EXPECT_FALSE(page->searchDisplayControllerShouldReloadTableForSearchString(*page->displayer(), "nobody"));
    EXPECT_TRUE(page->searchDisplayControllerShouldReloadTableForSearchString(*page->displayer(), "ab"));
    // Empty text clears the results; plain matching would find it in every name and list all the
    // players.
    page->searchBarTextDidChange(*page->searchBar(), "");
    EXPECT_TRUE(page->resultSearchArray().empty());
    EXPECT_EQ(esports.requestCount(), before);
    // Leaving the page ends the search.
    page->viewWillDisappear(false);
    EXPECT_FALSE(page->isSearching());
}

// Searching shows the bar's cancel button in the app's language, and it ends
// the search.
TEST_F(GameCircleMemberTest, TheSearchsCancelButtonReadsQuXiao) {
    auto page = open();
    pump();
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->searchBar()));
    pump();
    // The system's own title must be gone, not merely joined by the translated one.
    EXPECT_FALSE(driver.findByText("Cancel"));
    ASSERT_TRUE(driver.findByText("取消"));
    driver.tapText("取消");
    pump();
    EXPECT_FALSE(page->displayer()->isActive());
}

TEST_F(GameCircleMemberTest, AFollowFromTheResultsGivesTheNewTypeAndTellsTheApp) {
    // Set up before the page opens, because it reads the follow types while it loads its players.
    // In these replies 3 stands for a player who follows the visitor and 2 for friends.
    server.on("V2", "1-9", Value{{"code", 0}, {"msg", ""},
                                 {"data", Value::array({Value{{"uid", 200}, {"followtype", 3}}, Value{{"uid", 201}, {"followtype", 2}}})}});
    server.on("V2", "1-1", Value{{"code", 0}, {"msg", ""}});
    server.on("V2", "1-3", Value{{"code", 0}, {"msg", ""}});
    Value posted;
    NSNotificationCenter::defaultCenter().addObserver(this, OVGameCircleMemberVC::kFollowChangeNotification,
                                                      [&](const NSNotification& note) { posted = note.userInfo(); });
    auto page = open();
    page->loadMoreMembers();
    pump();
    ASSERT_EQ(page->followTypeDic().at("200"), 3);
    // As a person does it: a tap in the bar, then the letters.
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->searchBar()));
    driver.typeText("ab");
    pump();
    ASSERT_TRUE(page->isSearching());
    ASSERT_EQ(page->resultSearchArray().size(), 2u);
    auto results = page->displayer()->searchResultsTableView();
    // Rows get their cells during layout, and cellForRowAtIndexPath gives nothing for a row that
    // has none yet.
    results->layoutIfNeeded();
    struct Case {
        NSInteger row;
        std::int32_t type;
        std::int32_t next;
        std::string uid;
    };
    // Following a player who follows the visitor makes them friends;
    // unfollowing a friend leaves his follow.
    for (const auto& c : std::vector<Case>{{0, 3, 2, "200"}, {1, 2, 3, "201"}}) {
        auto cell = std::dynamic_pointer_cast<OVLocalFriendsCell>(results->cellForRowAtIndexPath(NSIndexPath(0, c.row)));
        ASSERT_TRUE(cell) << c.uid;
        // The type passed is the one before the tap: 3 for uid 200, which becomes 2, and 2 for uid
        // 201, which becomes 3.
        page->tapEachStarImageAtLocalFriendsCell(*cell, c.type);
        pump();
        EXPECT_EQ(page->followTypeDic().at(c.uid), c.next) << c.uid;
        // The notification has to carry the player and the new type, so that other screens can
        // update without asking the server.
        EXPECT_EQ(stringForKey(posted, "userId"), c.uid);
        EXPECT_EQ(integerForKey(posted, "followType"), c.next);
    }
    // The handler writes to a local variable of this test, so the observer must not outlive it.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

}  // namespace
