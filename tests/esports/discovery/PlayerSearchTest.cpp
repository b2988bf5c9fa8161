// Player search against the esports fake (names and uids, pages of twenty)
// and a loopback community server (follow types, medals, follows).
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <mutex>

#include "DiscoveryTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "esports/discovery/OVPlayersSearchVC.h"
#include "esports/model/OVEsportUserModel.h"
#include "list/OVMoreFooter.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/nearby/OVLocalFriendsCell.h"
#include "support/TestEnvironment.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

using discoverytest::DiscoveryTest;

// Players come from the esports fake, while their follow types and medals come from the community
// server, whose answers are set up here. The fixture also records each follow announcement, so
// tests can check what the rest of the app would hear.
class PlayerSearchTest : public DiscoveryTest {
protected:
    void SetUp() override {
        DiscoveryTest::SetUp();
        // Follow types as the community server keeps them, changed by follows.
        community.on("V2", "1-9", [this](const testsupport::CommunityRequest& request) {
            // Answers with the types of the asked players that followTypes knows. A player missing
            // from the map is missing from the reply too, so the page gets no entry for that uid.
            Value types = Value::array();
            const std::string uids = request.params.value("uid", std::string());
            // The test body writes followTypes under the same mutex, so the handler never reads a
            // half-filled map.
            std::lock_guard<std::mutex> lock(mutex);
            for (const auto& [uid, type] : followTypes) {
                // A substring search is enough to find a uid in the request's list, because the
                // uids used here all have five digits and none is contained in another.
                if (uids.find(std::to_string(uid)) != std::string::npos) types.push_back(Value{{"uid", uid}, {"followtype", type}});
            }
            return Value{{"code", 0}, {"msg", ""}, {"data", types}};
        });
        community.on("V1.2", "25-4", [](const testsupport::CommunityRequest&) {
            return Value{{"code", 0}, {"msg", ""}, {"data", Value::array({Value{{"uid", 76201}, {"medal", Value::array({1, 19})}}})}};
        });
        // The closure captures this fixture, so the registration must not outlive it. TearDown
        // removes it, using the same pointer as the key.
        NSNotificationCenter::defaultCenter().addObserver(this, OVPlayersSearchVC::kFollowChangeNotification,
                                                          [this](const NSNotification& note) { notes.push_back(note.userInfo()); });
    }
    void TearDown() override {
        NSNotificationCenter::defaultCenter().removeObserver(this);
        DiscoveryTest::TearDown();
    }
    Ref<OVPlayersSearchVC> open() {
        auto page = New<OVPlayersSearchVC>();
        show(page);
        pump();
        return page;
    }
    // Calls the delegate methods in the order in which the search bar would: the text change
    // stores the keyword, then the button starts the search. The pump lets the replies arrive
    // before the caller looks at the rows.
    void search(const Ref<OVPlayersSearchVC>& page, const std::string& text) {
        page->searchBarTextDidChange(*page->mySearchBar(), text);
        page->searchBarSearchButtonClicked(*page->mySearchBar());
        pump();
    }
    Ref<OVLocalFriendsCell> rowOf(const Ref<OVPlayersSearchVC>& page, std::size_t row) {
        return std::dynamic_pointer_cast<OVLocalFriendsCell>(
            page->tableView()->cellForRowAtIndexPath(NSIndexPath(0, static_cast<NSInteger>(row))));
    }

    std::mutex mutex;
    // Follow type by uid. Tests fill it before opening the page, and the fixed replies to follow
    // calls leave it as it is.
    std::map<std::int64_t, int> followTypes;
    // The userInfo of each announcement, oldest first.
    std::vector<Value> notes;
};

TEST_F(PlayerSearchTest, TheOpenerGetsThePageByItsNameWithItsSearchFieldAndCancel) {
    // The page is made from its class name alone, as a jump from elsewhere in the app would make
    // it. An unknown name or another class would fail the cast below.
    auto screen = OVAppInnerJumpHelper::screenFor({"OVPlayersSearchVC", {}, {}, {}});
    auto page = std::dynamic_pointer_cast<OVPlayersSearchVC>(screen);
    ASSERT_TRUE(page);
    show(page);
    pump();
    EXPECT_EQ(page->navigationItem()->titleView(), page->mySearchBar());
    EXPECT_EQ(page->mySearchBar()->placeholder(), OVPlayersSearchVC::kPlaceholder);
    // The field is as high as a search field, inside the low bar of the title.
    const auto& bar = page->mySearchBar();
    bar->layoutIfNeeded();
    const CGRect field = bar->searchField()->frame();
    // The field should reach 28 points, or fill the bar where the bar is lower: in a bar of 20 it
    // has to be 20 high. The next two checks keep it from sticking out at the top or bottom.
    EXPECT_GE(field.height(), std::min<CGFloat>(28, bar->bounds().height())) << bar->bounds().height();
    EXPECT_GE(field.minY(), 0);
    EXPECT_LE(field.maxY(), bar->bounds().height());
    EXPECT_TRUE(page->mySearchBar()->isFirstResponder()) << "the keyboard opens at once";
    ASSERT_TRUE(page->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem()->title(), "取消");
    // Opening the page must not search by itself.
    EXPECT_TRUE(fakeRequestsFor("users").empty());
}

TEST_F(PlayerSearchTest, ANameFillsPagesOfTwentyAndTheUidFindsOne) {
    auto page = open();
    search(page, "星槎");
    ASSERT_EQ(page->dataArray().size(), 20u);
    EXPECT_TRUE(page->moreFooter()) << "a full page installs load-more";
    auto asked = fakeRequestsFor("users");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["key"], "星槎");
    EXPECT_EQ(asked[0]["offset"], 0);
    EXPECT_EQ(asked[0]["limit"], 20);
    // Other players' selections carry nothing private.
    for (const auto& request : requests()) {
        const std::string document = request.value("document", std::string());
        // Just the queries that select users are inspected, since the fake also records requests
        // of other kinds.
        if (document.find("users(") == std::string::npos) continue;
        for (const char* field : {"token", "openid", "realName", "IDNumber", "telephone", "birthday"}) {
            EXPECT_EQ(document.find(field), std::string::npos) << field;
        }
    }
    // The relations of that page were asked for.
    EXPECT_EQ(community.count("V2", "1-9"), 1u);
    EXPECT_EQ(community.count("V1.2", "25-4"), 1u);
    // The medals are keyed by the uid as a string, though the server sends it as a number.
    ASSERT_TRUE(page->metaDic().count("76201"));

    page->loadMoreSearchWithKeyWord("星槎");
    pump();
    // 23 matches in all: 20 from the first page and 3 more, asked for from offset 20.
    EXPECT_EQ(page->dataArray().size(), 23u);
    EXPECT_FALSE(page->moreFooter()) << "three are a short page";
    EXPECT_EQ(fakeRequestsFor("users").back()["offset"], 20);

    search(page, "76205");
    // A new search replaces the list. Appending would leave 24 rows here.
    ASSERT_EQ(page->dataArray().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<OVEsportUserModel>(page->dataArray()[0])->name, "星槎·破晓");
}

TEST_F(PlayerSearchTest, NoResultsShowTheEmptyViewAndTheFieldKeepsItsLastKeyword) {
    auto page = open();
    // The button is pressed with no keyword ever entered, so there is none to fall back on. The
    // later press differs because a search has run by then.
    page->searchBarSearchButtonClicked(*page->mySearchBar());
    pump();
    EXPECT_TRUE(fakeRequestsFor("users").empty()) << "no keyword, no request";
    search(page, "没有这个人");
    EXPECT_TRUE(page->dataArray().empty());
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "没有找到相关结果");
    // Clearing the field and searching repeats the last keyword.
    search(page, "星槎·北辰");
    // An empty text does not overwrite the stored keyword, which is why the next press sends the
    // old one again.
    page->searchBarTextDidChange(*page->mySearchBar(), "");
    page->searchBarSearchButtonClicked(*page->mySearchBar());
    pump();
    EXPECT_EQ(page->keyWord(), "星槎·北辰");
    EXPECT_EQ(fakeRequestsFor("users").back()["key"], "星槎·北辰");
    EXPECT_EQ(page->dataArray().size(), 1u);
    EXPECT_EQ(page->tableView()->backgroundView(), nullptr);
}

TEST_F(PlayerSearchTest, FollowChangesFollowTheTypesAndAreAnnounced) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // 76201 and 76205 are left out on purpose for the checks below: the page holds no type for
        // them.
        followTypes = {{76202, 3}, {76203, 2}, {76204, 1}};
    }
    community.on("V2", "1-1", Value{{"code", 0}, {"msg", ""}});
    community.on("V2", "1-3", Value{{"code", 0}, {"msg", ""}});
    auto page = open();
    search(page, "星槎");
    // The loop needs the types to be loaded, as each tap starts from the type that the row shows.
    ASSERT_EQ(page->followTypeDic().at("76202"), 3);
    struct Case {
        std::size_t row;
        std::int64_t uid;
        std::int32_t from;
        const char* method;
        std::int32_t to;
    };
    // Rows are in the fake's order: 76201 first.
    for (const auto& c : {Case{1, 76202, 3, "1-1", 2}, Case{2, 76203, 2, "1-3", 3}, Case{3, 76204, 1, "1-3", 0}}) {
        SCOPED_TRACE(c.uid);
        auto row = rowOf(page, c.row);
        ASSERT_TRUE(row);
        ASSERT_EQ(row->user()->uid, c.uid);
        // Counted relative to the earlier calls, because two of the cases use 1-3.
        const auto before = community.count("V2", c.method);
        page->tapEachStarImageAtLocalFriendsCell(*row, c.from);
        pump();
        EXPECT_EQ(community.count("V2", c.method), before + 1);
        // The server's map still has the old type, so the new one must be worked out by the page
        // after the success reply.
        EXPECT_EQ(page->followTypeDic().at(std::to_string(c.uid)), c.to);
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.back(), (Value{{"userId", std::to_string(c.uid)}, {"followType", c.to}}));
    }
    EXPECT_EQ(notes.size(), 3u);
    // A refused follow changes nothing and announces nothing.
    community.on("V2", "1-1", Value{{"code", 10004}, {"msg", "用户不存在"}, {"data", nullptr}});
    // Row 4 is 76205, which has no stored type and so is tapped from 0. With the reply refused,
    // the page must neither announce a change nor create an entry for the uid.
    page->tapEachStarImageAtLocalFriendsCell(*rowOf(page, 4), 0);
    pump();
    EXPECT_EQ(notes.size(), 3u);
    EXPECT_EQ(page->followTypeDic().count("76205"), 0u);
}

TEST_F(PlayerSearchTest, TheSignedInPlayersOwnRowHasNoFollowIcon) {
    signInCommunityOnly(76201, "星槎·北辰");
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Both players get the same type, so the hidden icon can only come from the uid matching
        // the signed-in player.
        followTypes = {{76201, 0}, {76202, 0}};
    }
    auto page = open();
    search(page, "星槎");
    auto own = rowOf(page, 0);
    auto other = rowOf(page, 1);
    ASSERT_TRUE(own && other);
    ASSERT_EQ(own->user()->uid, 76201);
    EXPECT_TRUE(own->eachImg()->isHidden());
    EXPECT_FALSE(other->eachImg()->isHidden());
}

}  // namespace
