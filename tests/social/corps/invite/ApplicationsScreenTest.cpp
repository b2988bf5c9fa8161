// A team's join applications and the apply-to-join screen and alert,
// driven against the esports fake: pages, answers with the leader's right
// and without it, the agreement announcement, and application words that
// reach the server as typed.
#include <gtest/gtest.h>

#include "CorpsScreenTest.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVApplyForJoinAlertView.h"
#include "social/corps/OVCropsApplyListVC.h"
#include "social/corps/OVCropsMemberApplyJoinVC.h"
#include "uikit/UIButton.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewController.h"

namespace {

// Only the id is filled in; a test that uses this team must not rely on its other fields.
Ref<OVEsportTeamModel> corpsTeamWithId(const std::string& id) {
    auto team = New<OVEsportTeamModel>();
    team->teamId = id;
    return team;
}

class ApplicationsScreenTest : public corpstest::CorpsScreenTest {
protected:
    void SetUp() override {
        CorpsScreenTest::SetUp();
        // Each announcement is recorded by the team id it carries. One without such a value is
        // noted as "?", so it makes a comparison fail instead of going unnoticed.
        NSNotificationCenter::defaultCenter().addObserver(
            this, OVCropsApplyListVC::kAgreeApplyJoinNotification, [this](const NSNotification& note) {
                auto object = std::dynamic_pointer_cast<ValueObject>(note.object());
                announced.push_back(object ? object->value.get<std::string>() : "?");
            });
    }
    void TearDown() override {
        // The observer's callback holds `this`, so it is removed before the fixture is taken down.
        NSNotificationCenter::defaultCenter().removeObserver(this);
        CorpsScreenTest::TearDown();
    }
    // The leader of 星火 (team001) opens its applications over a root screen.
    Ref<OVCropsApplyListVC> openAsLeader(std::int64_t uid = 70001) {
        // EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(signIn(uid));
        // The list is pushed over a plain screen so that it can be popped later; leaving it is
        // what sends the announcement.
        show(New<UIViewController>());
        auto list = New<OVCropsApplyListVC>();
        list->setTeamModel(corpsTeamWithId("team001"));
        nav->pushViewController(list, false);
        settle();
        return list;
    }
    std::vector<std::string> announced;
};

TEST_F(ApplicationsScreenTest, PagesOfTwentyTwentyAndFive) {
    // 22 more players apply: 45 applications with the 23 seeded.
    for (std::int64_t uid = 70027; uid <= 70048; ++uid) {
        ASSERT_TRUE(signIn(uid));
        bool sent = false;
        OVMatchApiClient::joinTeamForTeam(
            "team001", "求加入", [&](bool ok, const std::optional<std::string>&) { sent = ok; }, [] {});
        testenv::settle();
        ASSERT_TRUE(sent) << uid;
    }
    auto list = openAsLeader();
    EXPECT_EQ(list->title(), "申请列表");
    // Each entry gives the rows held so far and whether a footer for more is offered. The third
    // page brings 5 rows where a full one has 20, so the footer goes.
    const std::vector<std::pair<std::size_t, bool>> pages = {{20, true}, {40, true}, {45, false}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(list->dataArray().size(), pages[i].first);
        EXPECT_EQ(static_cast<bool>(list->moreFooter()), pages[i].second);
        // The first page was loaded when the list opened, so only the two further ones are
        // requested here.
        if (i + 1 < pages.size()) {
            list->loadApplies(false);
            settle();
        }
    }
    EXPECT_EQ(lastArgsOf("ApplyJoinRecords")["offset"], 40);
    list->refreshApplies();
    settle();
    // A refresh starts again with the first page and replaces the 45 rows instead of adding to
    // them.
    EXPECT_EQ(list->dataArray().size(), 20u);
}

TEST_F(ApplicationsScreenTest, TheDemoPlayersTeamHasThreeApplications) {
    ASSERT_TRUE(signIn(10006));
    show(New<UIViewController>());
    auto list = New<OVCropsApplyListVC>();
    list->setTeamModel(corpsTeamWithId("team-yunlan"));
    nav->pushViewController(list, false);
    settle();
    EXPECT_EQ(list->dataArray().size(), 3u);
    // Three applications do not fill a page of 20, so no footer is offered.
    EXPECT_FALSE(list->moreFooter());
    EXPECT_TRUE(driver.findByText("白夏"));
}

TEST_F(ApplicationsScreenTest, AnAgreementIsAnnouncedOnceWhenTheScreenGoes) {
    auto list = openAsLeader();
    ASSERT_EQ(list->dataArray().size(), 20u);
    EXPECT_TRUE(driver.findByText("擅长位置:"));
    // Every application row has a button with this text, so the first one found is tapped.
    ASSERT_TRUE(driver.tap(driver.findAllByText("同意").front()));
    settle();
    EXPECT_TRUE(driver.findByText("操作成功"));
    EXPECT_EQ(list->dataArray().size(), 19u);
    EXPECT_EQ(lastArgsOf("handleApplyJoin")["conclusion"], 1);
    // The agreement has been accepted by the server, but the announcement is held back while the
    // screen is still in use.
    EXPECT_TRUE(announced.empty());
    // Covered by an applicant's home page, then left: one announcement.
    driver.wait(2);
    auto cover = New<UIViewController>();
    // Being covered makes the list disappear without being left. The first pop below only uncovers
    // it and the second leaves it, and just one announcement may come from all of this.
    nav->pushViewController(cover, false);
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(announced, (std::vector<std::string>{"team001"}));
}

TEST_F(ApplicationsScreenTest, RefusingOnlyAnnouncesNothing) {
    auto list = openAsLeader();
    ASSERT_TRUE(driver.tap(driver.findAllByText("拒绝").front()));
    settle();
    EXPECT_EQ(list->dataArray().size(), 19u);
    // The conclusion 2 refuses an application, where 1 agrees to it.
    EXPECT_EQ(lastArgsOf("handleApplyJoin")["conclusion"], 2);
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(announced.empty());
}

TEST_F(ApplicationsScreenTest, OnlyTheLeaderSeesTheApplications) {
    // A member of 星火 who is not its leader, and an outsider.
    for (std::int64_t uid : {70002, 70004}) {
        SCOPED_TRACE(uid);
        auto list = openAsLeader(uid);
        EXPECT_TRUE(list->dataArray().empty());
        EXPECT_TRUE(driver.findByText("暂无申请加入战队的消息哦~"));
        // The request did go out, so the empty list comes from the server's refusal and not from a
        // check made on the screen.
        EXPECT_EQ(lastArgsOf("ApplyJoinRecords")["teamid"], "team001");
    }
}

TEST_F(ApplicationsScreenTest, AnswersByRoleASecondAnswerAndAFullTeam) {
    // This gives back "ok", the server's refusal message, or "failure" if the success callback
    // never ran, so each result can be compared as one string.
    auto answer = [](const std::string& id, std::int64_t conclusion) {
        std::string outcome = "failure";
        OVMatchApiClient::handleApplyJoinTeamForApplyJoinRecordId(
            id, conclusion,
            [&](bool ok, const std::optional<std::string>& message) { outcome = ok ? "ok" : message.value_or(""); },
            [] {});
        testenv::settle();
        return outcome;
    };
    struct Case {
        std::int64_t uid;
        const char* id;
        std::int64_t conclusion;
        const char* outcome;
    };
    // The order matters, because all cases run against the same fake. The refused attempts leave
    // apply001 open for the leader, and four agreements then bring the team to seven, so apply005
    // can no longer be agreed to.
    const std::vector<Case> cases = {
        {70002, "apply001", 1, "只有队长可以操作"},  // a member
        {70004, "apply001", 2, "只有队长可以操作"},  // an outsider
        {70001, "apply001", 1, "ok"},               // the leader
        {70001, "apply001", 1, "申请不存在"},        // the second answer
        {70001, "apply002", 1, "ok"},
        {70001, "apply003", 1, "ok"},
        {70001, "apply004", 1, "ok"},               // seven members now
        {70001, "apply005", 1, "战队已满员"},
        {70001, "apply005", 2, "ok"},               // refusing still works
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " by " + std::to_string(c.uid));
        ASSERT_TRUE(signIn(c.uid));
        EXPECT_EQ(answer(c.id, c.conclusion), c.outcome);
    }
}

TEST_F(ApplicationsScreenTest, ApplicationWordsReachTheServerAsTyped) {
    // A single space counts as text and is sent. The last entry is given its length of 10 bytes, 3
    // for the first character, 1 for the zero and 6 for the other two, or it would end at the zero
    // byte.
    const std::vector<std::string> words = {" ", "引号\"与反斜杠\\", "两行\n文字", "\"){disband(teamid:\"team002\")}",
                                            std::string("零\0字节", 10)};
    std::int64_t uid = 70027;
    for (const auto& text : words) {
        // The dumped form shows line breaks and the zero byte as escapes, which keeps the trace
        // readable.
        SCOPED_TRACE(Value(text).dump());
        // Each text is sent by a new player, because a second application to the same team by one
        // player would be refused.
        ASSERT_TRUE(signIn(uid++));
        show(New<UIViewController>());
        auto apply = New<OVCropsMemberApplyJoinVC>();
        apply->setTeamModel(corpsTeamWithId("team001"));
        nav->pushViewController(apply, false);
        settle();
        apply->nameTextField()->setText(text);
        ASSERT_TRUE(driver.pressBarButton("申请"));
        settle();
        EXPECT_EQ(lastArgsOf("applyJoin")["words"], text);
        EXPECT_EQ(lastArgsOf("applyJoin")["teamid"], "team001");
        // Accepted: the screen has gone and the server's message shows.
        EXPECT_NE(nav->topViewController(), apply);
        EXPECT_TRUE(driver.findByText("申请已发送"));
    }
}

TEST_F(ApplicationsScreenTest, AnEmptyTextOrARefusalKeepsTheScreen) {
    ASSERT_TRUE(signIn(70027));
    show(New<UIViewController>());
    auto apply = New<OVCropsMemberApplyJoinVC>();
    // A team that does not recruit (暮雨, team003) refuses.
    apply->setTeamModel(corpsTeamWithId("team003"));
    nav->pushViewController(apply, false);
    settle();
    EXPECT_EQ(apply->title(), "战队申请");
    ASSERT_TRUE(driver.pressBarButton("申请"));
    settle();
    EXPECT_TRUE(driver.findByText("请输入申请文字"));
    // An empty field is caught on the screen, so nothing has been sent yet. The second attempt
    // below does reach the server, and the count rises to 1.
    EXPECT_EQ(countOf("applyJoin"), 0);
    apply->nameTextField()->setText("想加入");
    driver.wait(2);
    ASSERT_TRUE(driver.pressBarButton("申请"));
    settle();
    EXPECT_EQ(countOf("applyJoin"), 1);
    EXPECT_TRUE(driver.findByText("该战队暂未招募"));
    EXPECT_EQ(nav->topViewController(), apply);
}

// No fixture is needed, as the alert only passes its text to a callback and sends nothing itself.
TEST(ApplyForJoinAlertViewTest, HandsTheTextToItsOwner) {
    auto alert = New<OVApplyForJoinAlertView>(CGRect{10, 10, 500, 500});
    // The alert sets its own size and origin; the frame given to it is not used.
    EXPECT_EQ(alert->frame(), (CGRect{0, 0, 290, 130}));
    alert->confirmAction();  // no owner yet: nothing happens
    std::vector<std::string> handed;
    alert->setTapForConfrim([&](const std::string& text, OVApplyForJoinAlertView&) { handed.push_back(text); });
    // An empty field is handed over as well, so whoever sets the callback has to deal with empty
    // text.
    alert->confirmAction();
    alert->msgTextField()->setText("带我一个");
    alert->confirmAction();
    EXPECT_EQ(handed, (std::vector<std::string>{"", "带我一个"}));
}

}  // namespace
