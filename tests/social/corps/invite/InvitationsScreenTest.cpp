// The invitations received, driven as a player would against the esports
// fake: the list, its pages, answers, refusals by the server, the empty
// state and the ways in (link router, class name).
#include <gtest/gtest.h>

#include "CorpsScreenTest.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/corps/OVCropsInviteMeVC.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

// The demo player of the fake's seeds, whom two teams invite.
constexpr std::int64_t kDemoUid = 10006;

class InvitationsScreenTest : public corpstest::CorpsScreenTest {
protected:
    Ref<OVCropsInviteMeVC> open(std::int64_t uid) {
        EXPECT_TRUE(signIn(uid));
        auto screen = New<OVCropsInviteMeVC>();
        show(screen);
        return screen;
    }
    static std::size_t rows(const Ref<OVCropsInviteMeVC>& screen) { return screen->dataArray().size(); }
    bool showsEmptyState(const Ref<OVCropsInviteMeVC>& screen) {
        return screen->tableView()->backgroundView() && driver.findByText("暂无战队邀请的消息哦~");
    }
    // Answers an invitation behind the screen's back, as another device would.
    void answerElsewhere(const std::string& id) {
        bool done = false;
        OVMatchApiClient::handleInviteJoinForInviteJoinRecordId(
            id, 2, [&](bool, const std::optional<std::string>&) { done = true; }, [&] { done = true; });
        testenv::settle();
        EXPECT_TRUE(done);
    }
};

TEST_F(InvitationsScreenTest, ListsTheDemoPlayersInvitationsWithTeamAndInviter) {
    auto screen = open(kDemoUid);
    ASSERT_EQ(rows(screen), 2u);
    EXPECT_EQ(screen->title(), "战队邀请");
    EXPECT_TRUE(driver.findByText("邀请您加入 夜枭战队"));
    EXPECT_TRUE(driver.findByText("邀请您加入 青锋电竞"));
    EXPECT_TRUE(driver.findByText("墨离"));
    EXPECT_TRUE(driver.findByText("叶澄"));
    EXPECT_EQ(driver.findAllByText("同意").size(), 2u);
    EXPECT_FALSE(showsEmptyState(screen));
    EXPECT_EQ(countOf("InviteJoinRecords"), 1);
}

TEST_F(InvitationsScreenTest, OneAnswerHoldsEveryInvitationWithoutPages) {
    auto screen = open(70001);
    EXPECT_EQ(rows(screen), 25u);
    EXPECT_FALSE(screen->moreFooter());
    EXPECT_FALSE(lastArgsOf("InviteJoinRecords").contains("offset"));
    EXPECT_FALSE(lastArgsOf("InviteJoinRecords").contains("limit"));
    // Loading again replaces the rows rather than adding them twice.
    screen->loadApplies(false);
    settle();
    EXPECT_EQ(rows(screen), 25u);
}

TEST_F(InvitationsScreenTest, AgreeJoinsTheTeamAndRemovesTheRow) {
    auto screen = open(kDemoUid);
    ASSERT_TRUE(driver.tap(driver.findAllByText("同意").front()));
    settle();
    EXPECT_TRUE(driver.findByText("操作成功"));
    EXPECT_EQ(rows(screen), 1u);
    EXPECT_EQ(lastArgsOf("handleInviteJoin")["conclusion"], 1);
    // The last answer leaves the empty state, not a bare list.
    driver.wait(2);  // the success HUD has gone
    ASSERT_TRUE(driver.tap(driver.findByText("拒绝")));
    settle();
    EXPECT_EQ(rows(screen), 0u);
    EXPECT_TRUE(showsEmptyState(screen));
    EXPECT_EQ(lastArgsOf("handleInviteJoin")["conclusion"], 2);
}

TEST_F(InvitationsScreenTest, ARefreshWithoutInvitationsClearsTheRows) {
    auto screen = open(kDemoUid);
    ASSERT_EQ(rows(screen), 2u);
    answerElsewhere("invite-demo-1");
    answerElsewhere("invite-demo-2");
    screen->refreshApplies();
    settle();
    EXPECT_EQ(rows(screen), 0u);
    EXPECT_TRUE(showsEmptyState(screen));
}

TEST_F(InvitationsScreenTest, AServerRefusalKeepsTheRowAndShowsTheMessage) {
    auto screen = open(kDemoUid);
    answerElsewhere("invite-demo-1");
    // The row still shows; the server no longer knows the invitation.
    ASSERT_TRUE(driver.tap(driver.findAllByText("同意").front()));
    settle();
    EXPECT_TRUE(driver.findByText("邀请不存在"));
    EXPECT_EQ(rows(screen), 2u);
}

TEST_F(InvitationsScreenTest, WithoutInvitationsShowsTheEmptyState) {
    auto screen = open(91002);
    EXPECT_EQ(rows(screen), 0u);
    EXPECT_TRUE(showsEmptyState(screen));
}

TEST_F(InvitationsScreenTest, TheLinkAndTheClassNameOpenTheScreen) {
    auto created = ClassRegistry::create("OVCropsInviteMeVC");
    EXPECT_TRUE(std::dynamic_pointer_cast<OVCropsInviteMeVC>(created));
    EXPECT_TRUE(signIn(kDemoUid));
    auto root = New<UIViewController>();
    show(root);
    ASSERT_TRUE(OVAppInnerJumpHelper::jumpUrlString("app://com.wq.orvyn/claninvite", nav));
    settle();
    auto top = std::dynamic_pointer_cast<OVCropsInviteMeVC>(nav->topViewController());
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
    EXPECT_EQ(rows(top), 2u);
}

}  // namespace
