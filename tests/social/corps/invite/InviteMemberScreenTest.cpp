// The invite-member screen and the member search against the community
// fake's follow list and the esports fake: grouping and index, pages,
// invitations with and without the right and without a team, suggestions,
// and the three kinds of search.
#include <gtest/gtest.h>

#include "CorpsScreenTest.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVCorpMemberSearchVC.h"
#include "social/corps/OVCorpsAddMemberVC.h"
#include "social/corps/OVCorpsFollowGrouping.h"
#include "social/corps/OVCropsInviteListVC.h"
#include "social/corps/OVCropsInviteSearchVC.h"
#include "social/corps/OVSearchMembersObject.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewIndex.h"
#include "uikit/UITextField.h"

namespace {

// Fixture for the add-member screen. It signs in player 70001, serves a follow list and opens the
// screen, so a test starts with the first page loaded and grouped.
class InviteMemberScreenTest : public corpstest::CorpsScreenTest {
protected:
    // The order matters: the follow reply, the uid and the team must be in place before show(),
    // because the first load runs there. An empty teamId leaves the team model unset, which is how
    // a test gets a screen without a team.
    Ref<OVCorpsAddMemberVC> open(const Value& follows, const std::string& teamId = "team001") {
        EXPECT_TRUE(signIn(70001));
        serveFollows(follows);
        auto screen = New<OVCorpsAddMemberVC>();
        screen->setUid(70001);
        if (!teamId.empty()) {
            auto team = New<OVEsportTeamModel>();
            team->teamId = teamId;
            screen->setTeamModel(team);
        }
        show(screen);
        return screen;
    }
    // Flattens the groups into one list with a bar after each group, so one comparison checks both
    // grouping and order. Groups {阿杰, Amy} and {bob} become 阿杰, Amy, |, bob, |.
    static std::vector<std::string> names(const Ref<OVCorpsAddMemberVC>& screen) {
        std::vector<std::string> out;
        for (const auto& group : screen->data()) {
            for (const auto& user : group) out.push_back(user->nickname);
            out.emplace_back("|");
        }
        return out;
    }
};

TEST_F(InviteMemberScreenTest, GroupsByInitialWithTheOthersLast) {
    // Names are sent out of order on purpose. 阿杰 and 陈风 must be filed under the Latin initials A
    // and C, while 7号 and the empty nickname have no letter and fall under #.
    auto screen = open(followPage({"bob", "7号", "阿杰", "Amy", "", "陈风"}));
    EXPECT_EQ(screen->title(), "添加新成员");
    EXPECT_EQ(screen->section(),
              (std::vector<std::string>{UITableViewIndexSearch, "A", "B", "C", "#"}));
    // There are five index titles but four groups, because the search symbol has no group of its
    // own. The empty nickname comes before 7号 though it was sent later, so groups are sorted and
    // not left in the order received.
    EXPECT_EQ(names(screen), (std::vector<std::string>{"阿杰", "Amy", "|", "bob", "|", "陈风", "|", "", "7号", "|"}));
    // Six follows are less than a full page, so no further page is offered.
    EXPECT_FALSE(screen->moreFooter());
    EXPECT_EQ(community.last("V2", "1-5")->params.value("uid", 0), 70001);
}

TEST_F(InviteMemberScreenTest, TheSearchSymbolLeadsBackToTheSearchBar) {
    std::vector<std::string> many;
    // With i below 20 the letters run from a to t, giving twenty names with different initials.
    // That fills a page and makes the list long enough to scroll.
    for (int i = 0; i < 20; ++i) many.push_back(std::string(1, static_cast<char>('a' + i % 26)) + "名");
    auto screen = open(followPage(many));
    EXPECT_TRUE(screen->moreFooter()) << "a full page";
    const auto& table = screen->tableView();
    // The last title is at 20, after the search symbol and the letters A to T.
    ASSERT_TRUE(table->simulateTapSectionIndex(static_cast<NSInteger>(screen->section().size()) - 1));
    EXPECT_GT(table->contentOffset().y, 0);
    ASSERT_TRUE(table->simulateTapSectionIndex(0));
    // Index 0 is the search symbol, which matches no section, so the tap must scroll to the very
    // top. That top is the table's minimum offset, which need not be 0.
    EXPECT_DOUBLE_EQ(table->contentOffset().y, table->minimumContentOffset().y);
}

TEST_F(InviteMemberScreenTest, InvitesFromTheRowOnceAndTheServerRefusesTheSecond) {
    auto screen = open(followPage({"暮雪"}));
    // The follow item names player 91002 for the esports server.
    screen->inviteFrieds(91002);
    // The id 91002 was passed in directly because the one listed row carries uid 90001, the first
    // that followPage hands out.
    settle();
    EXPECT_TRUE(driver.findByText("邀请成功"));
    EXPECT_EQ(lastArgsOf("inviteJoin")["teamid"], "team001");
    EXPECT_EQ(lastArgsOf("inviteJoin")["uidInvited"], 91002);
    // Lets the success message go away before the row is tapped and the next message is looked
    // for.
    driver.wait(2);
    ASSERT_TRUE(driver.tap(driver.findByText("邀请组队")));
    settle();
    // The row's button must send the uid of its own follow. The esports fake has no player 90001,
    // hence the refusal checked next.
    EXPECT_EQ(lastArgsOf("inviteJoin")["uidInvited"], 90001);
    EXPECT_TRUE(driver.findByText("用户不存在"));
    driver.wait(2);
    // The screen does not remember whom it invited, so the repeat is sent again and the answer is
    // the message about an earlier invitation.
    screen->inviteFrieds(91002);
    settle();
    EXPECT_TRUE(driver.findByText("已邀请过该用户"));
}

TEST_F(InviteMemberScreenTest, WithoutATeamNothingIsSent) {
    auto screen = open(followPage({"暮雪"}), "");
    screen->inviteFrieds(91002);
    settle();
    EXPECT_TRUE(driver.findByText("邀请失败"));
    // The failure message alone could also come from a refused request. The count of 0 shows that
    // the screen stopped before sending one.
    EXPECT_EQ(countOf("inviteJoin"), 0);
}

TEST_F(InviteMemberScreenTest, SuggestionsOpenTheMemberSearch) {
    auto screen = open(followPage({"暮雪"}));
    auto bar = screen->mSearchBar();
    ASSERT_TRUE(driver.tap(bar->searchField()));
    EXPECT_TRUE(screen->displayer()->isActive());
    driver.typeText("青锋");
    settle();
    // Row 0 searches users and row 1 is the realm suggestion used below, so two entries are needed
    // before indexing.
    ASSERT_GE(screen->resultSearchArray().size(), 2u);
    EXPECT_EQ(screen->resultSearchArray()[0]->info, "找随纪用户: 青锋");
    EXPECT_TRUE(driver.findByText("找随纪用户: 青锋"));
    // Copying the reference keeps this suggestion alive for the later comparison, even after the
    // array is emptied.
    const auto realm = screen->resultSearchArray()[1];
    screen->tableViewDidSelectRowAtIndexPath(*screen->displayer()->searchResultsTableView(),
                                             NSIndexPath::indexPathForRow(1, 0));
    settle();
    auto search = std::dynamic_pointer_cast<OVCorpMemberSearchVC>(nav->topViewController());
    ASSERT_TRUE(search);
    // The chosen row decides the search: its type, its realm and the typed text must all reach the
    // request, and the team id goes along so that the search screen can invite.
    EXPECT_EQ(search->searchObj()->type, OVSearchMembersObject::kTypeGameAccounts);
    EXPECT_EQ(search->teamId(), "team001");
    EXPECT_EQ(lastArgsOf("usersOfGame")["gameSection"], realm->sectionId);
    EXPECT_EQ(lastArgsOf("usersOfGame")["key"], "青锋");
    // Emptying the text empties the suggestions.
    nav->popViewControllerAnimated(false);
    settle();
    // No settle() follows, so the suggestions must be emptied at once and not when some reply
    // arrives.
    screen->searchBarTextDidChange(*bar, "");
    EXPECT_TRUE(screen->resultSearchArray().empty());
}

TEST_F(InviteMemberScreenTest, TheSearchKeySearchesEverythingWithTheLastText) {
    auto screen = open(followPage({"暮雪"}));
    auto bar = screen->mSearchBar();
    ASSERT_TRUE(driver.tap(bar->searchField()));
    driver.typeText("暮雪");
    screen->searchBarSearchButtonClicked(*bar);
    settle();
    // The search key has to close the suggestion overlay as well as push the result screen.
    EXPECT_FALSE(screen->displayer()->isActive());
    auto search = std::dynamic_pointer_cast<OVCorpMemberSearchVC>(nav->topViewController());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->searchObj()->type, OVSearchMembersObject::kTypeBoth);
    // Section -1 stands for all realms, the same id the realm table gives to 全部区服.
    EXPECT_EQ(search->searchObj()->sectionId, -1);
    // Users first, then game accounts of every realm.
    EXPECT_EQ(lastArgsOf("users")["key"], "暮雪");
    EXPECT_EQ(lastArgsOf("usersOfGame")["gameSection"], -1);
    // The two kinds of result are kept in separate arrays, users in dataArray and game accounts in
    // gameUserArray.
    EXPECT_EQ(search->dataArray().size(), 1u);
    EXPECT_EQ(search->gameUserArray().size(), 1u);
    EXPECT_TRUE(driver.findByText("来自:随纪用户"));
}

TEST_F(InviteMemberScreenTest, AUserSearchHasNoNextPage) {
    ASSERT_TRUE(signIn(70001));
    show(New<UIViewController>());
    auto search = New<OVCorpMemberSearchVC>();
    auto object = New<OVSearchMembersObject>();
    // The search object and team are set before the push, because the screen searches as soon as
    // it is shown.
    object->keyWord = "林";
    search->setSearchObj(object);
    search->setTeamId("team001");
    nav->pushViewController(search, false);
    settle();
    EXPECT_GE(search->dataArray().size(), 2u);
    // The users query takes no page: offering one would list the same users again.
    EXPECT_FALSE(search->moreFooter());
    // The key holds quotes, brackets, a newline and a backslash. Unless the query escapes them,
    // the first quote would end the string and the rest would be read as query text.
    const Value hostile = std::string("\"){disband(teamid:\\\"team001\\\")}\n\\");
    object->keyWord = hostile.get<std::string>();
    search->refreshSearchWithKeyWord(object->keyWord);
    settle();
    // The fake must read back exactly the same characters, as one argument.
    EXPECT_EQ(lastArgsOf("users")["key"], hostile);
    // A search without results also clears the users found by the previous one.
    EXPECT_TRUE(search->dataArray().empty());
    EXPECT_TRUE(driver.findByText("没有找到相关结果"));
}

}  // namespace

namespace {

class FollowInviteScreenTest : public corpstest::CorpsScreenTest {};

// Covers the other invite screen, where the search runs over the player's own follows instead of
// all users.
TEST_F(FollowInviteScreenTest, SearchesTheFollowsAndInvitesFromTheResults) {
    ASSERT_TRUE(signIn(70001));
    serveFollows(followPage({"暮雪", "bob"}));
    auto screen = New<OVCropsInviteListVC>();
    screen->setUid(70001);
    auto team = New<OVEsportTeamModel>();
    team->teamId = "team001";
    screen->setTeamModel(team);
    show(screen);
    EXPECT_EQ(screen->title(), "邀请用户");
    // Neither name lacks a letter, so there is no # group; 暮雪 is filed under M.
    EXPECT_EQ(screen->section(), (std::vector<std::string>{UITableViewIndexSearch, "B", "M"}));
    ASSERT_TRUE(driver.tap(screen->mSearchBar()->searchField()));
    auto search = screen->searchDisplayVC();
    EXPECT_TRUE(search->isActive());
    EXPECT_TRUE(search->contentView());
    // The first load and the search use the same "1-5" request, so the reply is replaced before
    // searching. The keyword parameter is what tells the two apart.
    community.on("V2", "1-5", followPage({"暮雪"}));
    driver.typeText("暮");
    search->searchBarSearchButtonClicked(*screen->mSearchBar());
    settle();
    EXPECT_EQ(community.last("V2", "1-5")->params.value("keyword", std::string()), "暮");
    ASSERT_EQ(search->dataArray().size(), 1u);
    ASSERT_TRUE(search->headerLabel());
    // The header states the number of matches and repeats the text searched for.
    EXPECT_NE(search->headerLabel()->text().find("1位与“暮”"), std::string::npos) << search->headerLabel()->text();
    auto rowButton = driver.findAllByText("邀请组队");
    ASSERT_FALSE(rowButton.empty());
    // Player 91002 is known to the esports fake, unlike the listed uid 90001, so this invitation
    // can succeed.
    search->inviteFrieds(91002);
    settle();
    EXPECT_EQ(lastArgsOf("inviteJoin")["uidInvited"], 91002);
    EXPECT_TRUE(driver.findByText("邀请成功"));
}

}  // namespace
