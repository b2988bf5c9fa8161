// The follow list: grouping by pinyin initials, paging, follow changes from
// the rows (empty letters go), the pickers, and the server search.
#include <gtest/gtest.h>

#include <future>

#include "UserListTestSupport.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "medal/OVBaseDefaultCell.h"
#include "network/Reachability.h"
#include "pinyin/OVSearchModel.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UIImageView.h"
#include "userhome/follow/OVAttenSearchVC.h"
#include "userhome/follow/OVTweetAttentionVC.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "99_im/entity/OVChatShareModel.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UITestDriver.h"
#include "support/TestEnvironment.h"

using userhometest::userJson;
using userhometest::userPage;

namespace {

// Fills just the fields that grouping and the rows need. The default code 1 stands for a user the
// viewer follows.
Ref<OVTweetUserAttentionModel> user(std::int64_t uid, const std::string& nickname, std::int64_t followtype = 1) {
    auto u = New<OVTweetUserAttentionModel>();
    u->uid = uid;
    u->nickname = nickname;
    u->followtype = followtype;
    return u;
}

// The outer list holds the groups and the inner ones their rows, both in order, so an expected
// result can be written out as plain names.
std::vector<std::vector<std::string>> namesOf(const OVTweetAttentionVC::Groups& groups) {
    std::vector<std::vector<std::string>> out;
    for (const auto& group : groups) {
        out.emplace_back();
        for (const auto& u : group) out.back().push_back(u->nickname);
    }
    return out;
}


class FollowListTest : public userhometest::UserListTest {
protected:
    // Keeps the navigation controller from show() so that a test can look at the stack after a
    // tap. Tests that push the list themselves use their own rootNav and leave nav alone.
    Ref<OVTweetAttentionVC> open(std::int64_t uid) {
        list = New<OVTweetAttentionVC>();
        list->setUid(uid);
        list->setTitle("关注");
        nav = show(list);
        pump();
        return list;
    }
    // Section 0 belongs to the search symbol and the letters start at section 1, so the first user
    // of the list is rowAt(1, 0).
    Ref<OVBaseDefaultCell> rowAt(NSInteger section, NSInteger row) {
        return std::dynamic_pointer_cast<OVBaseDefaultCell>(
            list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
    }
    Ref<OVTweetAttentionVC> list;
    Ref<UINavigationController> nav;
};


TEST(FollowGroupingTest, GroupsByUpperCaseInitialWithOthersLast) {
    // 张三 goes under Z and 李四 under L. Digits and an empty nickname have no letter and share the
    // last group, where the empty name sorts first.
    const auto groups = OVTweetAttentionVC::getAttenDataBy(
        {user(1, "张三"), user(2, "Alice"), user(3, "李四"), user(4, "123"), user(5, "")});
    EXPECT_EQ(namesOf(groups), (std::vector<std::vector<std::string>>{{"Alice"}, {"李四"}, {"张三"}, {"", "123"}}));
    // The titles have one entry more than the groups, because the search symbol comes first: group
    // i has title i + 1.
    EXPECT_EQ(OVTweetAttentionVC::getAttenSectionBy(groups),
              (std::vector<std::string>{OVTweetAttentionVC::kIndexSearchSymbol, "A", "L", "Z", "#"}));
}

TEST(FollowGroupingTest, SortsByInitialsWithPrefixFirstAndKeepsLettersTogether) {
    // Names compare by their initials without regard to case: 张 is "z", 张三 is "zs", and "zoe" is
    // taken as it stands. Bea, bob and 白 all fall under B, although one is upper case and one is
    // Chinese.
    const auto groups = OVTweetAttentionVC::getAttenDataBy(
        {user(1, "张三"), user(2, "张"), user(3, "zoe"), user(4, "bob"), user(5, "Bea"), user(6, "白")});
    // 张 (z) before zoe before 张三 (zs); the b group holds all three b names.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(namesOf(groups)[1], (std::vector<std::string>{"张", "zoe", "张三"}));
    // Only the size is checked here, so the order inside the B group is left open.
    EXPECT_EQ(groups[0].size(), 3u);
    EXPECT_EQ(OVTweetAttentionVC::getAttenSectionBy(groups).back(), "Z");
}

// The search symbol does not depend on users, so it stays when there is no group at all.
TEST(FollowGroupingTest, EmptyListHasOnlyTheSearchSymbol) {
    const auto groups = OVTweetAttentionVC::getAttenDataBy({});
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(OVTweetAttentionVC::getAttenSectionBy(groups),
              (std::vector<std::string>{OVTweetAttentionVC::kIndexSearchSymbol}));
}

TEST_F(FollowListTest, FirstPageGroupedWithLetterHeadersAndFooterAfterAFullPage) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-5", [](const testsupport::CommunityRequest& r) {
        // A later offset gets an empty page, which lets the second half of the test reach the end
        // of the paging.
        if (r.params.value("start", 0) != 0) return Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}};
        // 18 generated users plus two named ones make exactly 20, the page size, so the footer has
        // to appear.
        Value page = userPage(100, 18);
        page["data"].push_back(userJson(7, "Alice"));
        page["data"].push_back(userJson(8, "张三"));
        return page;
    });
    open(42);
    auto sent = server.last("V2", "1-5");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->params.value("uid", 0), 42);
    EXPECT_EQ(sent->params.value("limit", 0), 20);
    EXPECT_EQ(sent->params.value("order", -1), 0);
    EXPECT_EQ(sent->params.value("sid", ""), "sid-42");
    EXPECT_EQ(list->dataArray().size(), 20u);
    EXPECT_EQ(list->section(), (std::vector<std::string>{OVTweetAttentionVC::kIndexSearchSymbol, "A", "Y", "Z"}));
    EXPECT_EQ(list->tableView()->numberOfSections(), 4);
    // Section 0 is the search symbol, 1 is A and 2 is Y, where all 18 generated users fall.
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(2), 18);
    EXPECT_TRUE(list->moreFooter());
    EXPECT_TRUE(list->sectionIndexTitlesForTableView(*list->tableView()).empty());  // no index in the follow list
    list->tableView()->layoutIfNeeded();
    EXPECT_FALSE(list->tableView()->sectionIndexView());
    EXPECT_FALSE(writeViewShot(window, "follow-list").empty());

    list->loadMoreFollow();
    pump();
    // The offset is the number of rows already loaded. The empty answer leaves these 20 rows and
    // takes the footer away.
    EXPECT_EQ(server.last("V2", "1-5")->params.value("start", -1), 20);
    EXPECT_EQ(list->dataArray().size(), 20u);
    EXPECT_FALSE(list->moreFooter());
}

TEST_F(FollowListTest, RefusedRefreshKeepsTheListAndFailureShowsNothing) {
    signInCommunity();
    server.on("V2", "1-5", userPage(1, 3));
    open(42);
    ASSERT_EQ(list->dataArray().size(), 3u);
    // A refused refresh must leave both the flat rows and the grouped ones, without the empty view
    // appearing.
    server.on("V2", "1-5", Value{{"code", 10001}, {"msg", "busy"}});
    list->refreshFollow();
    pump();
    EXPECT_EQ(list->dataArray().size(), 3u);
    EXPECT_EQ(list->attendArray().size(), 3u);
    EXPECT_FALSE(list->tableView()->backgroundView());
    // The opposite case: a successful answer without users does clear the list, and then the empty
    // view shows.
    server.on("V2", "1-5", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    list->refreshFollow();
    pump();
    EXPECT_TRUE(list->dataArray().empty());
    EXPECT_TRUE(list->tableView()->backgroundView());  // the empty state
}

TEST_F(FollowListTest, GroupingUsesTheRowsOfTheMomentItWasAskedFor) {
    signInCommunity();
    // The server gives no users, so the rows come from the test alone.
    server.on("V2", "1-5", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    open(42);
    list->setDataArray({user(1, "Alice"), user(2, "Bob")});
    list->buildPrepareData();
    // The pass must work on the rows as they were when it was asked for; otherwise it would find
    // none and the check for two users below would fail.
    list->dataArray().clear();  // the main thread changes the rows while the pass runs
    pump();
    EXPECT_EQ(list->attendArray().size(), 2u);
    // Starts from the rows just cleared. If this older pass could still store its result after the
    // newer one, the list would end up without groups.
    list->buildPrepareData();
    list->setDataArray({user(3, "Cleo")});
    list->buildPrepareData();
    pump();
    // Only the newest pass stores its groups.
    ASSERT_EQ(list->attendArray().size(), 1u);
    EXPECT_EQ(list->attendArray()[0]->uid, 3);
    // The dropped pass must not leave the list marked as busy.
    EXPECT_FALSE(list->isGrouping());
}

TEST_F(FollowListTest, UnfollowInOwnListDropsTheRowAndItsEmptyLetter) {
    signInCommunity(42, "sid-42");
    // Alice is alone under A, while Bob and Bert share B. Dropping Alice therefore has to remove a
    // whole section and not just a row.
    server.on("V2", "1-5", Value{{"code", 0},
                                 {"msg", ""},
                                 {"data", Value::array({userJson(7, "Alice", 2), userJson(8, "Bob", 1),
                                                        userJson(9, "Bert", 1)})}});
    server.on("V2", "1-3", Value{{"code", 0}, {"msg", ""}});
    open(42);
    std::vector<Value> posted;
    // Collects what the list announces, so the test can check both the number of notices and their
    // content.
    NSNotificationCenter::defaultCenter().addObserver(this, "OVMessageTypeOfChangeFollowTypeSuccess",
                                                      [&](const NSNotification& n) { posted.push_back(n.userInfo()); });
    auto alice = rowAt(1, 0);
    ASSERT_TRUE(alice);
    list->tapEachStarImageAtDefaultCell(*alice);
    pump();
    EXPECT_EQ(server.last("V2", "1-3")->params.value("uid", 0), 7);
    // The opened list belongs to the viewer, so a user who is no longer followed has no place in
    // it.
    EXPECT_EQ(list->dataArray().size(), 2u);
    EXPECT_EQ(list->section(), (std::vector<std::string>{OVTweetAttentionVC::kIndexSearchSymbol, "B"}));
    EXPECT_EQ(list->tableView()->numberOfSections(), 2);
    ASSERT_EQ(posted.size(), 1u);
    // The id travels as a string and the relation code as a number. Alice's code goes from 2 to 3.
    EXPECT_EQ(posted[0].value("userId", ""), "7");
    EXPECT_EQ(posted[0].value("followType", -1), 3);
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(FollowListTest, UnfollowInAnotherListKeepsTheRowAndRefusalChangesNothing) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-5", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({userJson(7, "Alice", 2)})}});
    server.on("V2", "1-3", Value{{"code", 0}, {"msg", ""}});
    // User 99's list does not change when the viewer, 42, unfollows someone, so the row stays and
    // only its code changes from 2 to 3.
    open(99);
    list->tapEachStarImageAtDefaultCell(*rowAt(1, 0));
    pump();
    ASSERT_EQ(list->dataArray().size(), 1u);
    // data() holds the letter groups without the search section, so its group 0 is table section
    // 1.
    EXPECT_EQ(list->data()[0][0]->followtype, 3);
    // With code 3 the next tap is a follow, sent as 1-1. The refusal must leave the code where it
    // was.
    server.on("V2", "1-1", Value{{"code", 10009}, {"msg", "no"}});
    list->tapEachStarImageAtDefaultCell(*rowAt(1, 0));
    pump();
    EXPECT_EQ(server.count("V2", "1-1"), 1u);
    EXPECT_EQ(list->data()[0][0]->followtype, 3);
}

TEST_F(FollowListTest, ViewerRowHasNoFollowControl) {
    signInCommunity(42, "sid-42");
    // The one row has the uid of the signed-in user, who cannot follow himself.
    server.on("V2", "1-5", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({userJson(42, "Me", 0)})}});
    open(99);
    auto row = rowAt(1, 0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->eachImg()->isHidden());
}

TEST_F(FollowListTest, PickerHandsBackTheUserClosesAndShowsAnIndex) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-5", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({userJson(7, "Alice", 1)})}});
    // A plain screen below the list, so the end of the test can see that picking a user closed the
    // list.
    auto editor = New<UIViewController>();
    auto rootNav = show(editor);
    list = New<OVTweetAttentionVC>();
    list->setUid(42);
    Ref<OVTweetUserAttentionModel> picked;
    // Setting this callback is what turns the list into a picker. It is set before the push, so
    // the list loads as one.
    list->setSelectUser([&](const Ref<OVTweetUserAttentionModel>& u) { picked = u; });
    rootNav->pushViewController(list, false);
    pump();
    // An ordinary follow list returns no index titles; a picker returns the same entries as its
    // sections.
    EXPECT_EQ(list->sectionIndexTitlesForTableView(*list->tableView()), list->section());
    list->tableView()->layoutIfNeeded();
    auto index = list->tableView()->sectionIndexView();
    ASSERT_TRUE(index) << "the picker shows its alphabet index";
    index->layoutIfNeeded();
    // Two entries: the search symbol and A. The symbol is recognised by its accessibility label
    // and the letter by its title.
    ASSERT_EQ(index->entries().size(), 2u);
    EXPECT_EQ(index->entries()[1]->currentTitle(), "A");
    EXPECT_EQ(index->entries()[0]->accessibilityLabel(), "Search");
    auto row = rowAt(1, 0);
    ASSERT_TRUE(row);
    // Alice has code 1, so the control is hidden because of the picker and not because of her
    // relation.
    EXPECT_TRUE(row->eachImg()->isHidden());
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(0, 1));
    testenv::settle();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->uid, 7);
    EXPECT_EQ(rootNav->topViewController(), editor);
}

TEST_F(FollowListTest, EveryPickerShowsTheIndexAndNoFollowControlsAlsoInSearchResults) {
    signInCommunity(42, "sid-42");
    // List and search use the same call and differ by the keyword parameter. The uids start at 1
    // and 300, so the two answers cannot be confused.
    server.on("V2", "1-5", [](const testsupport::CommunityRequest& r) {
        // Rows the viewer follows: each would offer its unfollow control.
        return r.params.contains("keyword") ? userPage(300, 2, 2) : userPage(1, 3, 1);
    });
    struct Case {
        const char* mode;
        bool at;
        bool share;
    };
    // There are two ways to become a picker: a callback for the chosen user, or a share model.
    // Both must look the same.
    const Case cases[] = {{"@-picker", true, false}, {"share picker", false, true}};
    for (const auto& c : cases) {
        // Each round gets a new navigation controller and a new list, so no mode is carried over
        // from the round before.
        auto rootNav = show(New<UIViewController>());
        list = New<OVTweetAttentionVC>();
        list->setUid(42);
        if (c.at) list->setSelectUser([](const Ref<OVTweetUserAttentionModel>&) {});
        if (c.share) {
            list->setShareModel(New<OVChatShareModel>("Cup", "", "app://com.wq.orvyn/match?id=12", "[应用内分享] 全民赛"));
        }
        rootNav->pushViewController(list, false);
        pump();
        // Without groups the row loop below would run zero times and check nothing.
        ASSERT_FALSE(list->data().empty()) << c.mode;
        EXPECT_EQ(list->sectionIndexTitlesForTableView(*list->tableView()), list->section()) << c.mode;
        list->tableView()->layoutIfNeeded();
        EXPECT_TRUE(list->tableView()->sectionIndexView()) << c.mode << " shows its alphabet index";
        for (NSInteger row = 0; row < list->tableViewNumberOfRowsInSection(*list->tableView(), 1); ++row) {
            auto cell = rowAt(1, row);
            ASSERT_TRUE(cell) << c.mode;
            EXPECT_TRUE(cell->eachImg()->isHidden()) << c.mode << " row " << row;
        }
        if (c.share) {
            EXPECT_FALSE(writeViewShot(window, "follow-share-picker").empty());
        }

        auto search = list->searchDisplayVC();
        // The search screen draws its own rows, so the list has to pass the hiding on to it.
        EXPECT_TRUE(search->hideEachImg()) << c.mode;
        // Opens the search as a tap into the bar would, before a word is entered and sent.
        list->searchBarShouldBeginEditing(*list->mSearchBar());
        list->mSearchBar()->setText("用户");
        search->searchBarSearchButtonClicked(*list->mSearchBar());
        pump();
        ASSERT_EQ(search->dataArray().size(), 2u) << c.mode;
        search->searchTableView()->layoutIfNeeded();
        for (NSInteger row = 0; row < 2; ++row) {
            auto cell = std::dynamic_pointer_cast<OVBaseDefaultCell>(
                search->searchTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
            ASSERT_TRUE(cell) << c.mode;
            EXPECT_TRUE(cell->eachImg()->isHidden()) << c.mode << " result " << row;
        }
        // Closes the search so that the next round does not begin with one still open.
        search->setActive(false, false);
    }
}

TEST_F(FollowListTest, RouterOpensThePickerWhenAskedWithAPickCallback) {
    std::vector<std::pair<std::int64_t, std::string>> picks;
    // The same request is used twice, first without and then with a pick callback. The uid arrives
    // as the string "42" and must reach the screen as a number.
    OVJumpScreenRequest request{"OVTweetAttentionVC", {{"uid", "42"}, {"title", "选择@的人"}}, {}, {}};
    auto plain = std::dynamic_pointer_cast<OVTweetAttentionVC>(OVAppInnerJumpHelper::screenFor(request));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->isPickerMode());
    request.pickUserCallback = [&](std::int64_t uid, const std::string& nickname) { picks.emplace_back(uid, nickname); };
    auto picker = std::dynamic_pointer_cast<OVTweetAttentionVC>(OVAppInnerJumpHelper::screenFor(request));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isPickerMode());
    EXPECT_EQ(picker->uid(), 42);
    EXPECT_EQ(picker->title(), "选择@的人");
    auto user = New<OVTweetUserAttentionModel>();
    user->uid = 7;
    user->nickname = "Alice";
    // Picks without a window or table. The router's callback receives the uid and nickname, not
    // the model.
    picker->clickAttentionUser(user);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], (std::pair<std::int64_t, std::string>{7, "Alice"}));
}

TEST_F(FollowListTest, SearchSendsTheWordRecordsItAndCountsResults) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-5", [](const testsupport::CommunityRequest& r) {
        // The list's own load has no keyword and gets two users. The search gets a full page of 20
        // and then 5 more.
        if (!r.params.contains("keyword")) return userPage(1, 2);
        return r.params.value("start", 0) == 0 ? userPage(500, 20) : userPage(520, 5);
    });
    open(42);
    auto search = list->searchDisplayVC();
    list->searchBarShouldBeginEditing(*list->mSearchBar());
    ASSERT_TRUE(search->isActive());
    ASSERT_TRUE(search->contentView());
    list->mSearchBar()->setText("阿");
    search->searchBarSearchButtonClicked(*list->mSearchBar());
    pump();
    auto sent = server.last("V2", "1-5");
    EXPECT_EQ(sent->params.value("keyword", ""), "阿");
    EXPECT_EQ(sent->params.value("uid", 0), 42);
    EXPECT_EQ(sent->params.value("limit", 0), 20);
    EXPECT_EQ(search->dataArray().size(), 20u);
    EXPECT_TRUE(search->hasLoadMoreFooter());
    // Looks for the number alone, so the wording of the header may change.
    EXPECT_NE(search->headerLabel()->text().find("20"), std::string::npos);
    EXPECT_EQ(OVSearchModel::getSearchHistory(), (std::vector<std::string>{"阿"}));
    EXPECT_FALSE(writeViewShot(window, "follow-search").empty());
    search->loadMoreFollow();
    pump();
    EXPECT_EQ(server.last("V2", "1-5")->params.value("start", -1), 20);
    // 20 and 5 make 25 rows. The header must count all loaded results, not just the last page, and
    // the short page removes the footer.
    EXPECT_EQ(search->dataArray().size(), 25u);
    EXPECT_NE(search->headerLabel()->text().find("25"), std::string::npos);
    EXPECT_FALSE(search->hasLoadMoreFooter());

    search->setActive(false, false);
    // Closing takes the view away but keeps the results that were loaded.
    EXPECT_FALSE(search->contentView());
    EXPECT_EQ(search->dataArray().size(), 25u);
}

TEST_F(FollowListTest, ASecondSearchWhileTheFirstRunsShowsTheSecondWordsResults) {
    signInCommunity(42, "sid-42");
    // The server holds the first word's answer until the second word was asked.
    std::promise<void> releaseFirst;
    // A shared future can be copied, unlike a plain one, so the handler can capture it by value
    // and itself be copied.
    auto gate = releaseFirst.get_future().share();
    server.on("V2", "1-5", [gate](const testsupport::CommunityRequest& r) {
        const std::string keyword = r.params.value("keyword", "");
        // The list's own load is answered at once, because open() waits for it before any search
        // starts.
        if (keyword.empty()) return userPage(1, 2);
        if (keyword == "甲") {
            // The wait is limited to ten seconds, so the server cannot hang for good if the
            // release never comes.
            gate.wait_for(std::chrono::seconds(10));
            return userPage(100, 3);
        }
        return userPage(200, 2);
    });
    // Frees the waiting handler even when a failed assertion leaves the test early.
    struct Release {
        std::promise<void>& promise;
        ~Release() {
            // On the normal path the promise was already set, and setting it again throws. An
            // exception must not leave a destructor, so it is caught here.
            try { promise.set_value(); } catch (const std::future_error&) {}
        }
    } release{releaseFirst};
    open(42);
    auto search = list->searchDisplayVC();
    list->searchBarShouldBeginEditing(*list->mSearchBar());
    list->mSearchBar()->setText("甲");
    search->searchBarSearchButtonClicked(*list->mSearchBar());
    list->mSearchBar()->setText("乙");
    search->searchBarSearchButtonClicked(*list->mSearchBar());
    // Released after both words were sent, so the first answer arrives when it is already out of
    // date.
    releaseFirst.set_value();
    pump();

    // The first word would give 3 users from uid 100, the second gives 2 from 200, so size and
    // first uid both show whose results these are.
    ASSERT_EQ(search->dataArray().size(), 2u);
    EXPECT_EQ(search->dataArray()[0]->uid, 200) << "the newest word wins";
    EXPECT_NE(search->headerLabel()->text().find("乙"), std::string::npos);
    // Dropping the outdated answer must not leave the search marked as loading.
    EXPECT_FALSE(search->isLoading());
}

TEST_F(FollowListTest, SearchWithoutNetworkSendsNothingButKeepsTheWord) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-5", userPage(1, 2));
    open(42);
    // Opening the list already used the same call, so the test compares with this count and not
    // with zero.
    const auto before = server.count("V2", "1-5");
    list->searchBarShouldBeginEditing(*list->mSearchBar());
    // The network goes down after the list has loaded, so it is the search alone that meets it.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    list->mSearchBar()->setText("离线");
    list->searchDisplayVC()->searchBarSearchButtonClicked(*list->mSearchBar());
    pump();
    // The status is shared by the whole process. It is put back before the checks, so that later
    // code does not find the network still down.
    Reachability::shared()->resetForTesting();
    EXPECT_EQ(server.count("V2", "1-5"), before);
    EXPECT_FALSE(list->searchDisplayVC()->isLoading());
    // The word is put into the history although no request was sent.
    EXPECT_EQ(OVSearchModel::getSearchHistory().front(), "离线");
}

TEST_F(FollowListTest, SearchResultInPickerClosesTheList) {
    signInCommunity(42, "sid-42");
    // The list and the search get the same single user, with uid 1.
    server.on("V2", "1-5", userPage(1, 1));
    auto rootNav = show(New<UIViewController>());
    list = New<OVTweetAttentionVC>();
    list->setUid(42);
    std::int64_t picked = 0;
    list->setSelectUser([&](const Ref<OVTweetUserAttentionModel>& u) { picked = u->uid; });
    rootNav->pushViewController(list, false);
    pump();
    auto search = list->searchDisplayVC();
    EXPECT_TRUE(search->hideEachImg());
    list->searchBarShouldBeginEditing(*list->mSearchBar());
    list->mSearchBar()->setText("用户");
    search->searchBarSearchButtonClicked(*list->mSearchBar());
    pump();
    ASSERT_EQ(search->dataArray().size(), 1u);
    // The result table has no search section, so its rows start in section 0, unlike those of the
    // list.
    search->tableViewDidSelectRowAtIndexPath(*search->searchTableView(), NSIndexPath::indexPathForRow(0, 0));
    testenv::settle();
    EXPECT_EQ(picked, 1);
    // Picking from the results must close the list below as well, not just the search.
    EXPECT_NE(rootNav->topViewController(), list);
}

TEST_F(FollowListTest, OpensFromTheRouterWithItsTitleAndGoesBack) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-5", userPage(1, 2));
    auto root = New<UIViewController>();
    auto rootNav = show(root);
    // The title comes from the jump parameters, and is later looked up as text on the screen.
    auto screen = OVAppInnerJumpHelper::screenFor({"OVTweetAttentionVC", {{"uid", "42"}, {"title", "我的关注"}}, {}, {}});
    auto follows = std::dynamic_pointer_cast<OVTweetAttentionVC>(screen);
    ASSERT_TRUE(follows);
    EXPECT_EQ(follows->uid(), 42);
    rootNav->pushViewController(follows, true);
    // The push is animated, so the main loop is moved on a second before the title and back button
    // are used. The same is done after the tap on back.
    RunLoop::main().advance(1);
    pump();
    UITestDriver driver(window);
    EXPECT_TRUE(driver.findByText("我的关注"));
    ASSERT_TRUE(driver.tapBackButton());
    RunLoop::main().advance(1);
    EXPECT_EQ(rootNav->topViewController(), root);
}

TEST_F(FollowListTest, WithAShareModelATapOpensTheConversationAboveTheList) {
    signInCommunity(42, "sid-42");
    server.on("V2", "1-5", [](const testsupport::CommunityRequest& r) {
        if (r.params.value("start", 0) != 0) return Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}};
        Value page{{"code", 0}, {"msg", ""}, {"data", Value::array()}};
        page["data"].push_back(userJson(7, "Alice"));
        return page;
    });
    struct Case {
        bool share;
        bool picker;
        const char* expected;  // what the tap leaves on top
    };
    // A share model alone opens a conversation, and neither option opens the user's home page.
    // With both set, the picker callback takes precedence.
    for (const Case& c : {Case{true, false, "conversation"}, Case{false, false, "home"}, Case{true, true, "picker"}}) {
        // Every round starts from a new list and stack, so the screens pushed in the last one do
        // not count.
        open(42);
        ASSERT_EQ(list->data().size(), 1u);
        if (c.share) {
            list->setShareModel(New<OVChatShareModel>("Cup", "", "app://com.wq.orvyn/match?id=12", "[应用内分享] 全民赛"));
        }
        Ref<OVTweetUserAttentionModel> picked;
        if (c.picker) list->setSelectUser([&](const Ref<OVTweetUserAttentionModel>& u) { picked = u; });
        // Taken just before the tap, so exactly one new screen must have been added.
        const auto before = nav->viewControllers().size();
        list->tableViewDidSelectRowAtIndexPath(*list->tableView(), NSIndexPath::indexPathForRow(0, 1));
        pump();
        const auto stack = nav->viewControllers();
        if (std::string(c.expected) == "picker") {
            ASSERT_TRUE(picked) << "the picker's callback decides";
            EXPECT_EQ(picked->uid, 7);
            // The callback was the outcome to check here, so the checks for a pushed screen do not
            // apply.
            continue;
        }
        ASSERT_EQ(stack.size(), before + 1) << c.expected;
        EXPECT_EQ(stack[stack.size() - 2], list) << "the list stays below";
        // The home page is recognised by its type. For the conversation it is enough that one
        // screen was added and that it is not the home page.
        const bool home = static_cast<bool>(std::dynamic_pointer_cast<OVTweetHomeVC>(stack.back()));
        EXPECT_EQ(home, std::string(c.expected) == "home") << c.expected;
    }
}

}  // namespace
