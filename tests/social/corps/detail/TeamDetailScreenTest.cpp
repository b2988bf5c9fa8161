// The team detail against the esports fake as its viewers use it: the menu
// and footer of each role, the members page's removal and hand-over with
// the roles after each, the honours page, the operations' refusals and the
// profile editor's save.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "container/OVSegmentPageViewController.h"
#include "core/NSNotificationCenter.h"
#include "community/OVPostApiData.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/Reachability.h"
#include "support/servers/EsportsFake.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVCropsDetailVC.h"
#include "social/corps/OVCropsHeaderView.h"
#include "social/corps/OVCropsHonerVC.h"
#include "social/corps/OVCropsMemberCell.h"
#include "social/corps/OVCropsMembersVC.h"
#include "social/corps/OVCropsOperationModel.h"
#include "social/corps/OVCropsOperationView.h"
#include "social/corps/invite/CorpsScreenTest.h"
#include "support/PixelProbe.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImage.h"
#include "uikit/UISegmentedControl.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "uikit/UITableView.h"

namespace {

// These ids must agree with the esports fake's seed. The expected numbers in the tests, such as
// six members and five after one leaves, rest on it too.
constexpr std::int64_t kDemoLeader = 10006;
constexpr std::int64_t kDemoMember = 70101;
constexpr std::int64_t kOutsider = 91001;
constexpr const char* kDemoTeam = "team-yunlan";

// The fixture's helpers put an account and a team into a known state through the same API client
// the app uses, so the screens under test load their data from the fake and not from hand-built
// models.
class TeamDetailScreenTest : public corpstest::CorpsScreenTest {
protected:
    // A sign-in as the app makes it: the esports sign-in, then the profile.
    bool signIn(std::int64_t uid) {
        signInCommunityOnly(uid, "玩家" + std::to_string(uid));
        OVPostApiData::sharedInstance()->esportPossLogin();
        testenv::settle();
        // The answer is true only if the login flag is set and the profile has arrived. The
        // replies are handled during the settle above, so reading either one earlier would give
        // the old state.
        return OVPostApiData::sharedInstance()->isEsportPossLogin() &&
               OVPostApiData::sharedInstance()->esportUserInfo();
    }
    Ref<OVCropsDetailVC> openDetail(const std::string& teamId = kDemoTeam) {
        auto screen = New<OVCropsDetailVC>();
        // The team id has to be set before the screen is shown, since showing it is what loads the
        // detail; callers read the loaded model straight after this returns.
        screen->setTeamId(teamId);
        show(screen);
        return screen;
    }
    static std::vector<std::string> menuTitles(OVCropsDetailVC& screen) {
        // The titles keep the order of the menu, so comparing them also checks the positions of
        // the items.
        std::vector<std::string> titles;
        for (const auto& item : screen.menuItems()) titles.push_back(item->cellName);
        return titles;
    }
    // Adds player `uid` to the team through an invitation the player accepts.
    void joinThroughInvitation(std::int64_t uid, const std::string& teamId = kDemoTeam) {
        // Two accounts take part: the leader sends the invitation, then the player looks it up and
        // answers it. The player stays signed in at the end, so a test that needs another viewer
        // must sign that one in afterwards. The return type is void because gtest's ASSERT macros
        // leave the function without a value.
        ASSERT_TRUE(signIn(kDemoLeader));
        bool invited = false;
        OVMatchApiClient::inviteJoinToTeam(
            teamId, uid, [&](bool ok, const std::optional<std::string>&) { invited = ok; }, [] {});
        // The callback writes to a local by reference, so the reply has to be handled here, before
        // the flag is read and while it still exists.
        testenv::settle();
        ASSERT_TRUE(invited);
        ASSERT_TRUE(signIn(uid));
        bool listed = false;
        std::string inviteId;
        OVMatchApiClient::getTeamInviteMeList(
            20, 0,
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                const auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
                for (const auto& record : raw->value["data"]["InviteJoinRecords"]) {
                    // Invitations from other teams are passed over. If several belong to this
                    // team, the last one listed is used.
                    if (record["team"]["id"] == teamId) inviteId = record["id"].get<std::string>();
                }
                // This records only that the list came back; whether the invitation could be used
                // shows in the `joined` check further down.
                listed = true;
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
        testenv::settle();
        ASSERT_TRUE(listed);
        bool joined = false;
        // The answer 1 accepts the invitation.
        OVMatchApiClient::handleInviteJoinForInviteJoinRecordId(
            inviteId, 1, [&](bool ok, const std::optional<std::string>&) { joined = ok; }, [] {});
        testenv::settle();
        ASSERT_TRUE(joined);
    }
};

// One row of the role table: who looks at the team and how full it is, then the menu in its exact
// order and whether the footer and the edit button are visible.
struct RoleCase {
    const char* name;
    std::int64_t viewer;  // 0: nobody signed in
    bool sevenMembers;
    std::vector<std::string> menu;
    bool footer;
    bool editButton;
};

TEST_F(TeamDetailScreenTest, MenuFooterAndEditButtonFollowTheViewersRole) {
    // Seven members is a full team. That takes the invitation and application items out of the
    // leader's menu and hides the footer from an outsider, who sees it at six. Members and the
    // leader have no footer at either size.
    const std::vector<RoleCase> cases{
        {"leader, 6 members", kDemoLeader, false, {"分享", "解散战队", "邀请好友", "申请列表", "取消招募"}, false, true},
        {"leader, 7 members", kDemoLeader, true, {"分享", "解散战队", "取消招募"}, false, true},
        {"member", kDemoMember, false, {"分享", "退出战队"}, false, false},
        {"outsider, 6 members", kOutsider, false, {"分享"}, true, false},
        {"outsider, 7 members", kOutsider, true, {"分享"}, false, false},
        {"nobody", 0, false, {"分享"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a fresh fake and fresh account data. Without this, the seventh
        // member added for the second row would still be there for the third, and the previous
        // viewer would still be signed in.
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest());
        OVPostApiData::resetSharedInstanceForTesting();
        // This must run before the viewer signs in, because it leaves player 91002 as the current
        // account.
        if (c.sevenMembers) joinThroughInvitation(91002);
        if (c.viewer != 0) {
            ASSERT_TRUE(signIn(c.viewer));
        } else {
            signInCommunityOnly(0);
            // Signing in with uid 0 stands for nobody; the esports profile is cleared as well, so
            // that no role can be worked out from it.
            OVPostApiData::sharedInstance()->setEsportUserInfo(nullptr);
        }
        auto screen = openDetail();
        ASSERT_TRUE(screen->detailTeamModel());
        EXPECT_EQ(menuTitles(*screen), c.menu);
        EXPECT_EQ(!screen->footerView()->isHidden(), c.footer);
        EXPECT_EQ(!screen->topView()->moreInfoBtn()->isHidden(), c.editButton);
    }
}

TEST_F(TeamDetailScreenTest, ATeamWithoutKnownLeaderHasNoLeaderAndListedPlayersAreMembers) {
    OVEsportTeamModel team;
    for (std::uint64_t uid : {5u, 6u}) {
        auto member = New<OVEsportTeamMemberModel>();
        member->uid = uid;
        team.members.push_back(member);
    }
    using Type = OVCropsDetailVC::MemberType;
    EXPECT_EQ(OVCropsDetailVC::memberTypeOf(team, 5), Type::Member);
    // Id 0 is the viewer when nobody is signed in. With no leader set on the team, it must not be
    // matched to the missing leader.
    EXPECT_EQ(OVCropsDetailVC::memberTypeOf(team, 0), Type::Outsider);
    EXPECT_EQ(OVCropsDetailVC::memberTypeOf(team, 7), Type::Outsider);
    // Player 6 is in the member list as well as being the leader now, so this checks that
    // leadership is preferred to plain membership.
    team.leaderUid = 6;
    EXPECT_EQ(OVCropsDetailVC::memberTypeOf(team, 6), Type::Leader);
}

TEST_F(TeamDetailScreenTest, TheMenuDropsDownAndTheApplicationItemCountsPendingApplications) {
    ASSERT_TRUE(signIn(kOutsider));
    bool applied = false;
    // An outsider applies before the leader opens the screen, so the count expected below is the
    // three seeded applications plus one, which is 4.
    OVMatchApiClient::joinTeamForTeam(
        kDemoTeam, "求加入", [&](bool ok, const std::optional<std::string>&) { applied = ok; }, [] {});
    testenv::settle();
    ASSERT_TRUE(applied);
    ASSERT_TRUE(signIn(kDemoLeader));
    auto screen = openDetail();
    ASSERT_TRUE(driver.tap(driver.findByText("战队操作")));
    settle();
    const auto& menu = screen->operationView();
    ASSERT_FALSE(menu->isHidden());
    EXPECT_EQ(menu->animation(), "slideDown");
    EXPECT_EQ(menu->noReadCount(), 4) << "the three seeded applications and this one";
    EXPECT_EQ(lastArgsOf("ApplyJoinRecords")["teamid"], kDemoTeam);
    // A leader of a six-member team has five menu items, so the grid must be as high as five items
    // need.
    EXPECT_DOUBLE_EQ(menu->collectionView()->frame().height(), OVCropsOperationView::gridHeight(5));
    // A second tap on the bar button hides it at once.
    ASSERT_TRUE(driver.tap(driver.findByText("战队操作")));
    EXPECT_TRUE(menu->isHidden());
}

TEST_F(TeamDetailScreenTest, RecruitingIsClosedAndOpenedFromTheLeadersMenu) {
    ASSERT_TRUE(signIn(kDemoLeader));
    auto screen = openDetail();
    std::vector<std::string> posted;
    // Both observers write to one list, so the comparison at the end checks the order of the two
    // notifications and that each came once.
    NSNotificationCenter::defaultCenter().addObserver(this, "OVMessageTypeOfTeamCancelApply",
                                                      [&](const NSNotification&) { posted.push_back("cancel"); });
    NSNotificationCenter::defaultCenter().addObserver(this, "OVMessageTypeOfTeamBeginApply",
                                                      [&](const NSNotification&) { posted.push_back("begin"); });
    // The call only brings up the question; the new status is expected after 确认 is tapped.
    screen->cancelApplyJoinTeam();
    settle();
    ASSERT_TRUE(driver.tapText("确认"));
    settle();
    // Status 0 means recruiting is closed and 1 that it is open. The last item of the leader's
    // menu changes with it, from 取消招募 to 战队招募.
    EXPECT_EQ(screen->detailTeamModel()->status, 0);
    EXPECT_EQ(menuTitles(*screen).back(), "战队招募");
    EXPECT_EQ(lastArgsOf("setTeamStatus")["newStatus"], 0);
    screen->applyJoinTeam();
    settle();
    ASSERT_TRUE(driver.tapText("确认"));
    settle();
    EXPECT_EQ(screen->detailTeamModel()->status, 1);
    EXPECT_EQ(posted, (std::vector<std::string>{"cancel", "begin"}));
    // The observers hold a reference to the local `posted`, so they must be removed before the
    // test returns.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(TeamDetailScreenTest, LeavingRemovesTheMemberAndRedrawsMenuAndFooter) {
    ASSERT_TRUE(signIn(kDemoMember));
    auto screen = openDetail();
    // The footer has to start hidden, or seeing it after the member leaves would prove nothing.
    ASSERT_TRUE(screen->footerView()->isHidden());
    screen->leaveTeam();
    settle();
    ASSERT_TRUE(driver.tapText("确认"));
    settle();
    const auto& members = screen->detailTeamModel()->members;
    EXPECT_EQ(std::count_if(members.begin(), members.end(), [](const auto& m) { return m->uid == kDemoMember; }), 0);
    EXPECT_EQ(menuTitles(*screen), (std::vector<std::string>{"分享"}));
    EXPECT_FALSE(screen->footerView()->isHidden());
    // The members page keeps a list of its own, so it is checked apart from the team model: six
    // seeded members less the one who left makes five.
    EXPECT_EQ(screen->memberVC()->memberArray().size(), 5u);
}

TEST_F(TeamDetailScreenTest, RefusalsShowTheServersMessageOrTheFixedText) {
    // A member cannot disband: the server's message shows and nothing changes.
    ASSERT_TRUE(signIn(kDemoMember));
    auto screen = openDetail();
    // The request is made directly because a member's menu has no item for disbanding; this way
    // the refusal comes from the server.
    screen->disbandTeamRequest();
    settle();
    EXPECT_TRUE(driver.findByText("只有队长可以操作"));
    EXPECT_EQ(screen->detailTeamModel()->members.size(), 6u);
    // Nobody signed in has no token: nothing is sent and the fixed text shows.
    driver.wait(2);
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    OVPostApiData::sharedInstance()->setEsportToken(std::string());
    // The refused request above has been counted already, so the check compares with this number
    // and not with zero.
    const auto before = countOf("disband");
    screen->disbandTeamRequest();
    settle();
    EXPECT_TRUE(driver.findByText("解散战队失败"));
    EXPECT_EQ(countOf("disband"), before);
}

TEST_F(TeamDetailScreenTest, ApplyingShowsSuccessAndASecondApplicationTheServersMessage) {
    ASSERT_TRUE(signIn(kOutsider));
    auto screen = openDetail();
    ASSERT_FALSE(screen->footerView()->isHidden());
    ASSERT_TRUE(driver.tapText("申请加入"));
    settle();
    EXPECT_TRUE(driver.findByText("申请成功!"));
    // The footer asks for no text of its own; a fixed phrase is sent as the application words.
    EXPECT_EQ(lastArgsOf("applyJoin")["words"], "求加入");
    driver.wait(2);
    ASSERT_TRUE(driver.tapText("申请加入"));
    settle();
    // Unlike the success text, the refusal of the second application is shown in an alert, so it
    // is read from there.
    EXPECT_EQ(driver.alertMessage(), "已申请，请等待队长处理");
}

TEST_F(TeamDetailScreenTest, KickAndHandOverChangeTheTeamAndTheRolesAfterEach) {
    ASSERT_TRUE(signIn(kDemoLeader));
    auto screen = openDetail();
    auto page = screen->memberVC();
    // The page must know the viewer as leader at the start, so that the change to member after the
    // hand-over can be seen.
    ASSERT_EQ(page->userType(), OVCropsMembersVC::kLeader);
    // Both values start as null and are filled only by a notification, so null later on means that
    // nothing was posted.
    Value kicked;
    Value handedOver;
    NSNotificationCenter::defaultCenter().addObserver(
        this, "OVMessageTypeOfKickoutMemberSuccess", [&](const NSNotification& n) { kicked = n.userInfo(); });
    NSNotificationCenter::defaultCenter().addObserver(
        this, "OVMessageTypeOfModifyChangeLeader", [&](const NSNotification& n) { handedOver = n.userInfo(); });

    // The search runs over the page's list as it is at the time of the call, and gives an empty
    // reference when the player is not in it.
    auto memberWithUid = [&](std::uint64_t uid) {
        for (const auto& m : page->memberArray()) {
            if (m->uid == uid) return m;
        }
        return Ref<OVEsportTeamMemberModel>();
    };
    page->kickoutMember(memberWithUid(70103));
    settle();
    EXPECT_EQ(kicked, (Value{{"teamId", kDemoTeam}, {"memberId", 70103}}));
    ASSERT_EQ(page->memberArray().size(), 5u);
    EXPECT_EQ(page->memberArray().front()->uid, static_cast<std::uint64_t>(kDemoLeader));
    EXPECT_EQ(lastArgsOf("kickout")["toBeKickUid"], 70103);

    // A reply about a member the list no longer holds changes and posts nothing.
    kicked = Value();
    // The reference keeps the member object alive after it is erased from the team below, so it
    // can still be passed to the page.
    auto gone = memberWithUid(70104);
    // This is the team model's own list, taken by reference. Erasing here leaves the page's list
    // alone, which puts the two out of step: the page still has five players and the team four.
    auto& members = screen->detailTeamModel()->members;
    members.erase(std::find(members.begin(), members.end(), gone));
    page->kickoutMember(gone);
    settle();
    // The request does go out for player 70104; it is the handling of the reply that finds no such
    // member in the team and stops.
    EXPECT_EQ(lastArgsOf("kickout")["toBeKickUid"], 70104);
    EXPECT_TRUE(kicked.is_null());
    EXPECT_EQ(page->memberArray().size(), 5u);
    // Six seeded members, less the one removed by the first kick and the one erased by hand, leave
    // four. The reply must not take away another.
    EXPECT_EQ(members.size(), 4u);

    page->modifyLeaderToMember(memberWithUid(kDemoMember));
    settle();
    EXPECT_EQ(handedOver, (Value{{"teamId", kDemoTeam}, {"leaderUid", kDemoMember}}));
    EXPECT_EQ(screen->detailTeamModel()->leaderUid, kDemoMember);
    EXPECT_EQ(page->userType(), OVCropsMembersVC::kMember);
    // The viewer has not changed but is now a plain member, so the detail screen must drop the
    // edit button and the leader's items without being opened again.
    EXPECT_TRUE(screen->topView()->moreInfoBtn()->isHidden());
    EXPECT_EQ(menuTitles(*screen), (std::vector<std::string>{"分享", "退出战队"}));
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(TeamDetailScreenTest, TheLeaderStaysFirstAfterAKickWhateverTheTeamsOrder) {
    // Hand the lead to a member listed after the old leader, then remove
    // someone as the new leader.
    ASSERT_TRUE(signIn(kDemoLeader));
    bool handed = false;
    // The lead changes on the server before the screen is opened, so the detail already arrives
    // with the new leader and the page has to arrange it itself.
    OVMatchApiClient::changeLeaderForTeam(
        kDemoTeam, kDemoMember, [&](bool ok, const std::optional<std::string>&) { handed = ok; }, [] {});
    testenv::settle();
    ASSERT_TRUE(handed);
    ASSERT_TRUE(signIn(kDemoMember));
    auto screen = openDetail();
    auto page = screen->memberVC();
    ASSERT_EQ(page->memberArray().front()->uid, static_cast<std::uint64_t>(kDemoMember));
    // The team's own order must still begin with someone else. If the new leader were first there
    // too, the check after the kick would pass without any reordering by the page.
    ASSERT_NE(screen->detailTeamModel()->members.front()->uid, static_cast<std::uint64_t>(kDemoMember));
    // With six members and the leader in front, the last entry is sure to be another player.
    page->kickoutMember(page->memberArray().back());
    settle();
    ASSERT_EQ(page->memberArray().size(), 5u);
    EXPECT_EQ(page->memberArray().front()->uid, static_cast<std::uint64_t>(kDemoMember));
}

TEST_F(TeamDetailScreenTest, AnUnreachableDetailShowsTheEmptyStateAndATapLoadsAgain) {
    // The network state is set before the screen opens, so its first load already meets it; the
    // request count of 0 below shows that nothing was sent.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    auto screen = openDetail();
    EXPECT_FALSE(screen->detailTeamModel());
    EXPECT_TRUE(driver.findByText("点击加载数据~"));
    EXPECT_EQ(countOf("team"), 0);
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
    // The load method is called directly here, in place of a tap on the empty state.
    screen->loadTeamDetailModules();
    settle();
    ASSERT_TRUE(screen->detailTeamModel());
    EXPECT_FALSE(driver.findByText("点击加载数据~"));
    EXPECT_TRUE(driver.findByText("云岚战队"));
    EXPECT_FALSE(screen->topView()->areaName()->text().empty());
}

TEST_F(TeamDetailScreenTest, HonoursListTheTeamsGloryOrTheEmptyView) {
    ASSERT_TRUE(signIn(kOutsider));
    auto screen = openDetail();
    auto honours = screen->honorVC();
    EXPECT_EQ(honours->honorArray().size(), 3u);
    EXPECT_FALSE(honours->tableView()->backgroundView());
    auto none = New<OVEsportTeamModel>();
    honours->setTeamDetailInfo(none);
    // The two sides have different pointer types, so both are brought down to plain view pointers
    // to check that it is the very same view.
    EXPECT_EQ(honours->tableView()->backgroundView().get(), static_cast<UIView*>(honours->noneDataView().get()));
    // Going back to a team with honours must take the empty view away again, so the same page can
    // be filled more than once.
    honours->setTeamDetailInfo(screen->detailTeamModel());
    EXPECT_FALSE(honours->tableView()->backgroundView());
}

// The bar is white; a blue stripe marks the chosen page under its blue title,
// the other title grey.
TEST_F(TeamDetailScreenTest, TheBarMarksThePageWithAStripe) {
    ASSERT_TRUE(signIn(kOutsider));
    auto screen = openDetail();
    testenv::settle();
    ASSERT_TRUE(screen->segmentPageVC());
    const auto bar = screen->segmentPageVC()->segmentControl();
    ASSERT_TRUE(bar);
    writeViewShot(window, "team-detail-bar");
    const auto frames = bar->segmentFrames();
    ASSERT_EQ(frames.size(), 2u);
    // Both pages are chosen in turn, so each title is seen once as the chosen one and once as the
    // other; `1 - page` gives the other index, 1 for 0 and 0 for 1.
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        bar->setSelectedSegmentIndex(page);
        // The bar is drawn by itself, so blue or grey pixels from the rest of the screen cannot be
        // counted.
        const auto image = renderedAlone(bar);
        EXPECT_EQ(stripedSegments(image, frames, 0x36a6fa), std::vector<int>{page});
        const CGRect title = frames[page].inset(0, 4);
        // The lowest 4 points are left out of the searched area to keep the stripe out of it, so
        // the blue found here belongs to the title.
        EXPECT_GT(pixelsNear(image, CGRect{title.minX(), 0, title.width(), frames[page].height() - 4}, 0x36a6fa), 0);
        EXPECT_GT(pixelsNear(image, CGRect{frames[1 - page].minX(), 0, frames[1 - page].width(), frames[1 - page].height() - 4},
                             0x666666, 40),
                  0);
    }
}

TEST_F(TeamDetailScreenTest, ShareStacksHeaderBarAndTheWholePage) {
    ASSERT_TRUE(signIn(kOutsider));
    auto screen = openDetail();
    screen->shareTeam();
    driver.wait(1.6);
    const auto& picture = screen->lastShareImage();
    ASSERT_TRUE(picture);
    // Being taller than the header and the bar together shows that the picture goes on below them
    // into the page.
    EXPECT_GT(picture->size().height, screen->getSegHeaderHeight() + OVCropsDetailVC::kSegmentHeight);
}

}  // namespace
