// The later subsystems' services that start-up leans on: the community
// unread counter, the chat engine's listeners, the notification router.
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/OVChatMessageManager.h"
#include "99_im/OVChatMessageManagerDelegate.h"
#include "99_im/OVNotiHandler.h"
#include "StartTestSupport.h"
#include "community/model/OVMessageNoReadCountModel.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "community/tweet/OVTweetMessageToolDelegate.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIApplication.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

using starttest::StartTest;

namespace {

struct CountingListener : OVTweetMessageToolDelegate, OVChatMessageManagerDelegate {
    int changes = 0;
    std::vector<bool> fans;
    std::vector<std::int64_t> chatTotals;
    void messageNoReadHadChange() override { ++changes; }
    void tweetMessageNewFans(bool hasNewFans) override { fans.push_back(hasNewFans); }
    void messageNoReadHasTotalChange(std::int64_t total) override { chatTotals.push_back(total); }
};

Value counts(int community, int at, int twitter, int gift, int system) {
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data",
                  {{"community", community}, {"communityat", at}, {"twitter", twitter}, {"gift", gift}, {"system", system}}}};
}

class ServiceStandInsTest : public StartTest {
protected:
    Ref<OVTweetMessageTool> tool() { return OVTweetMessageTool::sharedInstance(); }
};

TEST_F(ServiceStandInsTest, CounterSumsTheFiveCountsAndTellsListeners) {
    community.on("V2", "6-16", counts(1, 2, 3, 4, 5));
    auto listener = std::make_shared<CountingListener>();
    tool()->addDelegate(listener);
    EXPECT_EQ(tool()->getNoReadTotal(), 0);
    tool()->loadNoReadCountIfNeed();
    EXPECT_TRUE(tool()->isLoading());
    tool()->loadNoReadCount();  // dropped while one is in flight
    ASSERT_TRUE(testenv::waitFor([&] { return listener->changes == 1; }));
    EXPECT_EQ(tool()->getNoReadTotal(), 15);
    EXPECT_EQ(community.count("V2", "6-16"), 1u);

    tool()->loadNoReadCountIfNeed();  // counts held: nothing asked
    RunLoop::main().runDue();
    EXPECT_EQ(community.count("V2", "6-16"), 1u);
}

TEST_F(ServiceStandInsTest, CounterKeepsCountsOnAnErrorCodeAndDropsThemAtSignOut) {
    community.on("V2", "6-16", counts(1, 0, 0, 0, 0));
    tool()->loadNoReadCount();
    ASSERT_TRUE(testenv::waitFor([&] { return tool()->getNoReadTotal() == 1; }));
    community.on("V2", "6-16", Value{{"code", 10001}, {"msg", "x"}});
    tool()->loadNoReadCount();
    ASSERT_TRUE(testenv::waitFor([&] { return !tool()->isLoading(); }));
    EXPECT_EQ(tool()->getNoReadTotal(), 1);

    auto listener = std::make_shared<CountingListener>();
    tool()->addDelegate(listener);
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
    EXPECT_EQ(tool()->getNoReadTotal(), 0);
    EXPECT_EQ(tool()->delegateCount(), 0u);
}

TEST_F(ServiceStandInsTest, ListenersAreWeakAndRemovable) {
    auto kept = std::make_shared<CountingListener>();
    {
        auto gone = std::make_shared<CountingListener>();
        tool()->addDelegate(gone);
    }
    tool()->addDelegate(kept);
    tool()->addDelegate(kept);  // twice: told twice
    tool()->messageNoReadCountChanged();
    EXPECT_EQ(kept->changes, 2);
    tool()->removeDelegate(kept.get());
    EXPECT_EQ(tool()->delegateCount(), 0u);  // the gone one was pruned too
}

TEST_F(ServiceStandInsTest, NewFansFlagIsPerSignedInUser) {
    auto listener = std::make_shared<CountingListener>();
    tool()->addDelegate(listener);
    tool()->setHasNewFans(true);  // nobody signed in: nothing
    EXPECT_TRUE(listener->fans.empty());
    putCommunityUser(1234);
    EXPECT_EQ(tool()->cacheKeyForasNewFans(), "hasNewFansMessage_1234");
    tool()->setHasNewFans(true, 99);  // another uid: nothing
    EXPECT_FALSE(tool()->getCurrentHasNewFans());
    tool()->setHasNewFans(true);
    EXPECT_TRUE(tool()->getCurrentHasNewFans());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("hasNewFansMessage_1234"));
    EXPECT_EQ(listener->fans, std::vector<bool>{true});
}

TEST_F(ServiceStandInsTest, ChatEngineTellsLiveListeners) {
    auto engine = OVChatMessageManager::instance();
    auto listener = std::make_shared<CountingListener>();
    engine->addDelegate(listener);
    engine->addDelegate(Weak<OVChatMessageManagerDelegate>());  // nil: ignored
    EXPECT_EQ(engine->delegateCount(), 1u);
    engine->messageNoReadTotalChanged(4);
    EXPECT_EQ(listener->chatTotals, std::vector<std::int64_t>{4});
    engine->startNetworkClock();
    EXPECT_TRUE(engine->isNetworkClockStarted());
}

TEST_F(ServiceStandInsTest, ChatUnreadCountsReadTheUsersDatabase) {
    auto store = OVChatDatabaseUtil::instance();
    EXPECT_FALSE(OVChatDatabaseUtil::dbFilePath());
    EXPECT_EQ(store->getUnReadMessagesCount(), 0);
    putCommunityUser(5);
    // No file open (no message table): 0 synchronously, and the completion gets 0 too.
    int called = -1;
    store->getUnReadMessagesCountCompletion([&](int n) { called = n; });
    EXPECT_EQ(store->getUnReadMessagesCount(), 0);  // waits for the earlier request
    RunLoop::main().runDue();
    EXPECT_EQ(called, 0);

    writeUnreadChatMessages(5, 2, 6);
    EXPECT_EQ(store->getUnReadMessagesCount(), 2);
    int counted = -1;
    store->getUnReadMessagesCountCompletion([&](int n) { counted = n; });
    ASSERT_TRUE(testenv::waitFor([&] { return counted == 2; }));
}

TEST_F(ServiceStandInsTest, PassThroughMessagesByType) {
    community.on("V2", "6-16", counts(0, 0, 0, 0, 1));
    auto router = OVNotiHandler::sharedInstance();
    putCommunityUser(8);
    router->handleToviSdkMsg(std::nullopt);
    router->handleToviSdkMsg("not json");
    router->handleToviSdkMsg(R"({"msgBody":{}})");
    router->handleToviSdkMsg(R"({"msgType":12})");
    RunLoop::main().runDue();
    EXPECT_EQ(community.count(), 0u);

    router->handleToviSdkMsg(R"({"msgType":11})");
    EXPECT_TRUE(tool()->getCurrentHasNewFans());

    router->handleToviSdkMsg(R"({"msgType":10})");
    ASSERT_TRUE(testenv::waitFor([&] { return tool()->getNoReadTotal() == 1; }));

    auto window = makeMainWindow();
    const auto before = window->subviews().size();
    router->handleToviSdkMsg(R"({"msgType":16,"msgBody":{"title":"活动开始"}})");
    EXPECT_GT(window->subviews().size(), before);  // the alert is on screen
}

TEST_F(ServiceStandInsTest, RemoteNotificationsNeedARoutingObject) {
    auto router = OVNotiHandler::sharedInstance();
    router->handleRemoteNotifcation(Value{{"aps", {{"alert", "x"}}}});
    router->handleRemoteNotifcation(Value{{"data", "[1,2]"}});
    router->handleRemoteNotifcation(Value{{"data", {{"msg_id", "1"}}}});
    EXPECT_TRUE(router->routed().empty());
    router->handleRemoteNotifcation(Value{{"data", {{"msgType", "5"}}}});  // no id: not acknowledged
    ASSERT_EQ(router->routed().size(), 1u);
    EXPECT_EQ(router->routed()[0].type, 5);
    RunLoop::main().runDue();
    EXPECT_EQ(community.count("V2", "60-1"), 0u);
}

TEST_F(ServiceStandInsTest, StandInScreensAreCreatedByName) {
    for (const char* name : {"OVESportContainerVC", "OVPostMainVC", "OVTweetHomeVC", "OVClanContainerViewController",
                             "OVLocalCommunityVC", "OVPersonalInfosViewController"}) {
        auto screen = ClassRegistry::createAs<UIViewController>(name);
        ASSERT_TRUE(screen) << name;
        EXPECT_EQ(screen->className(), name);
        screen->loadViewIfNeeded();
    }
}

}  // namespace
