// The thread page's operations against the fake community server: which
// entries the more menu offers to whom, what each sends, how the screen's
// thread changes only after the server confirmed, delete with and without
// reasons, poll answers, praise, report and share.
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVPostVoteOptionModel.h"
#include "community/model/AdminOperate.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/editor/OVPostVoteModel.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "forum/OVOperationModel.h"
#include "forum/OVPostDeleteReasonView.h"
#include "forum/OVPostDetailViewController.h"
#include "forum/OVPostOperationSelectView.h"
#include "forum/OVPostReportViewController.h"
#include "network/settings/DeploymentSettings.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"

namespace {

// Opens the thread page on canned replies, runs its operations from the more menu or by direct
// calls, and compares three things: the request the server got, the tip on screen and the page's
// own thread model. The thread here has tid 5, fid 7 and author 101, and the tests rely on those
// numbers. Signing in comes first, then any moderator rights, then the operation, since the
// entries follow the current user. Observers are registered under the test object and removed at
// the end of the test.
Value actionThread() {
    return Value{{"tid", 5}, {"fid", 7}, {"subject", "操作测试"}, {"author", "Lumen"}, {"authorid", 101},
                 {"replies", 3}, {"recommend_add", 7}, {"message", Value::array({"正文|text"})}};
}

// Floor numbers start at 1 and pids at 1001, so the first floor has pid 1001, which the report
// test looks for. A count of 0 gives a successful reply with an empty list.
Value floors(int count) {
    Value data = Value::array();
    for (int i = 0; i < count; ++i) {
        data.push_back(Value{{"pid", 1001 + i}, {"floorNum", 1 + i}, {"author", "F"}, {"authorid", 200},
                             {"message", Value::array({"楼层|text"})}});
    }
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

// Keeps the order, so comparing the result checks the order of the menu as well as its entries.
std::vector<std::string> titles(const std::vector<Ref<OVOperationModel>>& models) {
    std::vector<std::string> out;
    for (const auto& m : models) out.push_back(m->cellName);
    return out;
}

class ThreadActionsTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    Ref<UIViewController> root;

    // Registers the thread and floor replies, then shows the page in a new window. It replaces
    // window, nav and root, so a driver made before a second call still looks at the old window.
    Ref<OVPostDetailViewController> open(Value thread = actionThread(), int floorCount = 3) {
        server.on("V1.2", "4-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array({thread})}});
        server.on("V1.2", "5-1", floors(floorCount));
        const std::size_t before = server.count();
        root = New<UIViewController>();
        nav = New<UINavigationController>(root);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto screen = New<OVPostDetailViewController>(5);
        nav->pushViewController(screen, false);
        window->layoutIfNeeded();
        // Opening costs two requests, the thread and its floors. Counting from the value taken
        // before keeps this right when a test opens a second page.
        settle(before + 2);
        return screen;
    }
    void settle(std::size_t requests) {
        testenv::waitFor([&] { return server.count() >= requests; });
        testenv::settle();
    }
    // Grants or withdraws five rights together. It writes into the user info that is current at
    // the time of the call, so the tests call it after signInCommunity.
    void moderator(bool all) {
        auto rights = New<AdminOperate>();
        rights->allowstickthread = rights->allowdigestthread = rights->allowbumpthread = rights->allowclosethread =
            rights->allowdelpost = all ? 1 : 0;
        OVPostApiData::sharedInstance()->userInfo()->adminOperate = rights;
    }
    // Runs the entry with that title from a freshly opened menu.
    void runEntry(const Ref<OVPostDetailViewController>& screen, const std::string& title) {
        RunLoop::main().advance(1.5);  // the last tip has gone
        // The same call opens and closes the menu, so the menu has to be closed when this helper
        // starts.
        screen->opetationSelect();
        ASSERT_FALSE(screen->opetationSelectView()->isHidden());
        window->layoutIfNeeded();
        UITestDriver driver(window);
        // On failure the message includes the view tree, which shows which entries were really
        // there.
        ASSERT_TRUE(driver.tapText(title)) << title << driver.dumpTree();
        EXPECT_TRUE(screen->opetationSelectView()->isHidden());
    }
};

TEST_F(ThreadActionsTest, MenuEntriesFollowRightsAuthorshipAndState) {
    signInCommunity(42);
    // User 42 is neither the author, 101, nor a moderator, so this is the plain reader's menu.
    auto screen = open();
    EXPECT_EQ(titles(screen->operationModels()), (std::vector<std::string>{"收藏", "倒序查看", "分享", "举报"}));

    signInCommunity(101);  // the author
    // The list is worked out at each call: the page already open gains 删除 once the signed-in user
    // matches the thread's authorid.
    EXPECT_EQ(titles(screen->operationModels()), (std::vector<std::string>{"收藏", "删除", "倒序查看", "分享", "举报"}));

    signInCommunity(42);
    moderator(true);
    auto thread = actionThread();
    // Each of these fields at 1 turns its entry into the cancelling form, such as 取消置顶 for
    // displayorder. Moving up and down has no such state, so 提升 and 下沉 both stay.
    for (const char* field : {"favid", "displayorder", "digest", "closed"}) thread[field] = 1;
    auto moderated = open(thread);
    EXPECT_EQ(titles(moderated->operationModels()),
              (std::vector<std::string>{"取消收藏", "取消置顶", "取消加精", "提升", "下沉", "取消关闭", "删除", "倒序查看",
                                        "分享", "举报"}));
    moderated->opetationSelect();
    window->layoutIfNeeded();
    EXPECT_FALSE(writeViewShot(window, "thread-more-menu").empty());
    moderated->opetationSelect();  // the more button closes it again
    EXPECT_TRUE(moderated->opetationSelectView()->isHidden());

    // Signed out: no rights are assumed.
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    // Being a favourite is the thread's own state, so 取消收藏 stays, while 删除 and the moderator
    // entries go with the user.
    EXPECT_EQ(titles(moderated->operationModels()), (std::vector<std::string>{"取消收藏", "倒序查看", "分享", "举报"}));
}

TEST_F(ThreadActionsTest, CollectThenCancelUsesTheReturnedFavid) {
    signInCommunity();
    auto screen = open();
    std::vector<Value> experience;
    // The lambda holds a local by reference, so the observer has to be removed before the test
    // returns.
    OVPostNotifyManager::addExperanceChangeAfterOperationWithObserer(this, [&](const NSNotification&) {
        experience.push_back(Value());
    });
    server.on("V1.2", "7-1", Value{{"code", 0}, {"msg", ""}, {"data", Value{{"favid", 88}, {"experience", 5}}}});
    runEntry(screen, "收藏");
    // Opening the page made two requests, so this one is the third and the cancel below is the
    // fourth.
    settle(3);
    EXPECT_EQ(server.last("V1.2", "7-1")->params.value("tid", Value()), 5);
    // The id from the reply is kept on the thread; a value other than 0 is what turns the entry
    // into 取消收藏.
    EXPECT_EQ(screen->detailPost()->favid, 88);
    EXPECT_EQ(experience.size(), 1u);
    UITestDriver driver(window);
    EXPECT_TRUE(driver.findByText("收藏成功,获得5点经验"));

    server.on("V1.2", "7-2", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    runEntry(screen, "取消收藏");
    settle(4);
    // Cancelling sends the stored 88, not the tid, so it depends on the first reply having been
    // taken over.
    EXPECT_EQ(server.last("V1.2", "7-2")->params.value("favid", Value()), 88);
    EXPECT_EQ(screen->detailPost()->favid, 0);
    EXPECT_TRUE(driver.findByText("取消收藏成功"));
    OVPostNotifyManager::removeAllNotifyWithObserver(this);
}

TEST_F(ThreadActionsTest, ModeratorTogglesSendTheTypeAndChangeTheThreadOnlyOnSuccess) {
    signInCommunity();
    moderator(true);
    auto screen = open();
    UITestDriver driver(window);
    struct Case {
        const char* method;
        const char* entry;
        std::int64_t type;
        const char* tip;
    };
    server.on("V1.2", "6-1", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    server.on("V1.2", "6-5", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    server.on("V1.2", "6-2", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    // The order matters because the cases share one page: 取消置顶 is on the menu only after 置顶 has
    // succeeded. One method serves both directions, with type 1 to set or raise and 0 to undo or
    // lower.
    const Case cases[] = {{"6-1", "置顶", 1, "置顶成功"},       {"6-1", "取消置顶", 0, "取消置顶成功"},
                          {"6-5", "提升", 1, "提升帖子成功"},   {"6-5", "下沉", 0, "下沉帖子成功"},
                          {"6-2", "关闭", 1, "关闭帖子成功"}};
    std::size_t sent = server.count();
    for (const auto& c : cases) {
        runEntry(screen, c.entry);
        settle(++sent);
        const auto request = server.last("V1.2", c.method);
        ASSERT_TRUE(request) << c.entry;
        EXPECT_EQ(request->params.value("type", Value()), c.type) << c.entry;
        EXPECT_EQ(request->params.value("fid", Value()), 7);
        EXPECT_TRUE(driver.findByText(c.tip)) << c.tip;
    }
    // Set and then cancelled, displayorder is back at 0; closing was not undone, so closed stays
    // 1.
    EXPECT_EQ(screen->detailPost()->displayorder, 0);
    EXPECT_EQ(screen->detailPost()->closed, 1);

    // A refusal shows the server's word and changes nothing.
    server.on("V1.2", "6-3", Value{{"code", 5}, {"msg", "没有权限"}, {"data", nullptr}});
    runEntry(screen, "加精");
    settle(++sent);
    EXPECT_TRUE(driver.findByText("没有权限"));
    EXPECT_EQ(screen->detailPost()->digest, 0);
    // The third entry, after 收藏 and 置顶, would read 取消加精 if the refused change had been applied.
    EXPECT_EQ(titles(screen->operationModels())[2], "加精");
}

TEST_F(ThreadActionsTest, AuthorConfirmsAndModeratorPicksAReason) {
    signInCommunity(101);
    auto screen = open();
    UITestDriver driver(window);
    runEntry(screen, "删除");
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), "确定删除？");
    // Taken while the alert is up. Since the cancel adds no request, it also serves as the base
    // for the moderator's two attempts.
    const auto before = server.count();
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    testenv::settle();
    EXPECT_EQ(server.count(), before);

    // A moderator: the reason panel; a refusal keeps it open.
    signInCommunity(42);
    // User 42 did not write the thread, so the right to delete is what brings the entry and the
    // reason panel here.
    moderator(true);
    server.on("V1.2", "2-3", Value{{"code", 9}, {"msg", ""}});
    runEntry(screen, "删除");
    auto panel = screen->deleteReasonView();
    ASSERT_FALSE(panel->isHidden());
    ASSERT_TRUE(driver.tapText("恶意灌水"));
    ASSERT_TRUE(driver.tap(Ref<UIView>(panel->deleteButton())));
    settle(before + 1);
    EXPECT_EQ(server.last("V1.2", "2-3")->params.value("reason", Value()), "恶意灌水");
    // The refusal has an empty message, so the page falls back to its own text.
    EXPECT_TRUE(driver.findByText("删除帖子失败"));
    EXPECT_FALSE(panel->isHidden());

    // Success: the lists hear of it and the screen leaves; the tip stays.
    Ref<NSObject> deleted;
    OVPostNotifyManager::addPostDeleteNotifyWithObserver(this, [&](const NSNotification& note) { deleted = note.object(); });
    server.on("V1.2", "2-3", Value{{"code", 0}, {"msg", ""}, {"data", Value{{"rank", 2}}}});
    RunLoop::main().advance(1.5);  // the last tip has gone
    // No reason is tapped this time: the panel stayed open after the refusal and can be sent
    // again.
    ASSERT_TRUE(driver.tap(Ref<UIView>(panel->deleteButton())));
    settle(before + 2);
    // The notification carries the page's own post object; comparing the references checks
    // identity, not equal contents.
    EXPECT_EQ(deleted, screen->detailPost());
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(driver.findByText("删除帖子成功"));
    OVPostNotifyManager::removeAllNotifyWithObserver(this);
}

TEST_F(ThreadActionsTest, EmptyReasonIsNotSentAndFailuresTip) {
    signInCommunity(101);
    auto screen = open();
    server.on("V1.2", "2-3", Value{{"code", 3}, {"msg", "已被删除"}});
    const auto before = server.count();
    // Calls the operation directly, without the alert. An empty reason leaves the key out of the
    // request instead of sending an empty value.
    screen->deletePostWithReason("");
    settle(before + 1);
    EXPECT_FALSE(server.last("V1.2", "2-3")->params.contains("reason"));
    UITestDriver driver(window);
    EXPECT_TRUE(driver.findByText("已被删除"));
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(ThreadActionsTest, PollAnswersAreCheckedSentAndCounted) {
    signInCommunity();
    auto thread = actionThread();
    thread["pollInfo"] = Value{{"multiple", 0}, {"allowVote", 1}, {"voters", 4},
                               {"pollOption", Value::array({Value{{"polloptionid", 3}, {"votes", 1}},
                                                            Value{{"polloptionid", 4}, {"votes", 0}},
                                                            Value{{"polloptionid", 5}, {"votes", 2}}})}};
    auto screen = open(thread);
    ASSERT_TRUE(screen->detailPost()->pollInfo);
    UITestDriver driver(window);
    const auto before = server.count();
    screen->pollAnswersWithOptions({});
    EXPECT_TRUE(driver.findByText("请选择一个投票项"));
    // The model is changed in place to a poll with several choices, which changes the wording of
    // the tip. Both empty answers are turned down before any request is sent.
    screen->detailPost()->pollInfo->multiple = 1;
    screen->pollAnswersWithOptions({});
    EXPECT_TRUE(driver.findByText("请至少选择一个投票项"));
    EXPECT_EQ(server.count(), before);

    Ref<NSObject> voted;
    OVPostNotifyManager::addVoteSuccessWithObserer(this, [&](const NSNotification& note) { voted = note.object(); });
    server.on("V1.2", "26-1", Value{{"code", 0}, {"msg", ""}});
    screen->pollAnswersWithOptions({3, 5});
    settle(before + 1);
    // The chosen option ids are joined with a bar into one parameter.
    EXPECT_EQ(server.last("V1.2", "26-1")->params.value("pollanswers", Value()), "3|5");
    // A reference into the page's model, not a copy: the checks after the second vote read through
    // it, which needs the page to keep the same poll object.
    const auto& poll = *screen->detailPost()->pollInfo;
    // Two options were chosen by one person, so voters rises by one, 4 to 5, while the votes of
    // options 3 and 5 go from 1 to 2 and from 2 to 3. Option 4 keeps its 0.
    EXPECT_EQ(poll.voters, 5);
    EXPECT_EQ(poll.allowVote, 0);
    EXPECT_EQ(poll.pollOption[0]->votes, 2);
    EXPECT_EQ(poll.pollOption[1]->votes, 0);
    EXPECT_EQ(poll.pollOption[2]->votes, 3);
    EXPECT_EQ(poll.pollOption[2]->isSet, 1);
    EXPECT_EQ(voted, screen->detailPost());
    EXPECT_TRUE(driver.findByText("投票成功"));

    server.on("V1.2", "26-1", Value{{"code", 2}, {"msg", ""}});
    // allowVote is already 0 here, yet the request still goes out: the method itself does not
    // check that field. The refusal leaves the count at 5.
    screen->pollAnswersWithOptions({4});
    settle(before + 2);
    EXPECT_TRUE(driver.findByText("投票失败"));
    EXPECT_EQ(poll.voters, 5);
    OVPostNotifyManager::removeAllNotifyWithObserver(this);
}

TEST_F(ThreadActionsTest, PraiseAndCancelMoveTheCountAndTellTheLists) {
    signInCommunity();
    auto screen = open();
    int changed = 0;
    OVPostNotifyManager::addPostChangedNotifyWithObserver(this, [&](const NSNotification&) { ++changed; });
    server.on("V1.2", "8-1", Value{{"code", 0}, {"msg", ""}, {"data", Value{{"extraMessage", "经验+2"}}}});
    server.on("V1.2", "8-4", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    const auto before = server.count();
    // One method does both directions. The first call sends "8-1" and takes the count from 7 to 8;
    // with isRecommend at 1 the second sends "8-4" and takes it back to 7.
    screen->praise();
    settle(before + 1);
    EXPECT_EQ(screen->detailPost()->recommend_add, 8);
    EXPECT_EQ(screen->detailPost()->isRecommend, 1);
    UITestDriver driver(window);
    EXPECT_TRUE(driver.findByText("经验+2"));
    screen->praise();
    settle(before + 2);
    EXPECT_TRUE(server.last("V1.2", "8-4"));
    EXPECT_EQ(screen->detailPost()->recommend_add, 7);
    EXPECT_EQ(screen->detailPost()->isRecommend, 0);
    // One notification for each confirmed change, the cancel included.
    EXPECT_EQ(changed, 2);
    OVPostNotifyManager::removeAllNotifyWithObserver(this);
}

TEST_F(ThreadActionsTest, ReportNeedsTheFirstFloorThenOpensTheReportScreen) {
    signInCommunity();
    // The report needs the pid of the first floor. With no floors loaded the page shows a tip and
    // opens nothing.
    auto empty = open(actionThread(), 0);
    UITestDriver driver(window);
    runEntry(empty, "举报");
    EXPECT_TRUE(driver.findByText("未成功返回跟帖，请尝试刷新列表"));
    EXPECT_EQ(nav->topViewController(), empty);

    auto screen = open();
    runEntry(screen, "举报");
    testenv::settle();
    auto report = std::dynamic_pointer_cast<OVPostReportViewController>(nav->topViewController());
    ASSERT_TRUE(report);
    // The report screen gets the page's own thread object, along with its fid and the first
    // floor's pid.
    EXPECT_EQ(report->post, screen->detailPost());
    EXPECT_EQ(report->fid, 7);
    EXPECT_EQ(report->pid, 1001);
    window->layoutIfNeeded();
    // A new driver is needed because the second open replaced the window the first one was made
    // for.
    EXPECT_TRUE(UITestDriver(window).findByText("举报 Lumen 的主题贴"));
}

TEST_F(ThreadActionsTest, ShareLinkUsesHttpsUnlessTheSettingSaysOtherwise) {
    // The host is read from the same settings, so the test holds for whatever host is configured.
    const std::string host = DeploymentSettings::shared().string("communityWebHost");
    EXPECT_EQ(OVPostDetailViewController::shareLinkForTid(5), "https://" + host + "/agorix.php/thread?id=5");
}

}  // namespace
