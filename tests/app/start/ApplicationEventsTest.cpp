// Application events and push callbacks forwarded to the start-up object,
// and the feedback screen.
#include "99_im/OVNotiHandler.h"
#include "StartTestSupport.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/RunLoop.h"
#include "device/feedback/FeedbackKit.h"
#include "device/push/PushClient.h"
#include "device/share/SocialShareClient.h"
#include "foundation/NSDate.h"
#include "foundation/NSURL.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVSession.h"
#include "start/OVStartUtil.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UILocalNotification.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

using starttest::StartTest;

namespace {

// The cases call the start-up object's application callbacks directly, or have the simulated push
// client and feedback kit drive it, and then read the effect from the shared singletons. Effects
// that arrive on a later turn of the run loop need pump(), and those that depend on a community
// reply need waitFor; an assertion placed earlier sees the old state.
class ApplicationEventsTest : public StartTest {
protected:
    Ref<OVStartUtil> start() { return OVStartUtil::sharedInstance(); }
    Ref<UIApplication> app() { return UIApplication::sharedApplication(); }
};

TEST_F(ApplicationEventsTest, DeviceTokenIsStoredAndRegisteredAsBareHex) {
    // The first byte shows that a leading zero is kept and the last that 0xff stays two digits:
    // nine bytes give eighteen lower-case characters, with no brackets or spaces.
    const Bytes token{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71, 0xff};
    EXPECT_EQ(OVStartUtil::deviceTokenText(token), "0a1b2c3d4e5f6071ff");
    start()->applicationDidRegisterForRemoteNotificationsWithDeviceToken(token);
    EXPECT_EQ(OVSession::sharedInstance()->notificationToken(), "0a1b2c3d4e5f6071ff");
    EXPECT_EQ(PushClient::shared()->deviceToken(), "0a1b2c3d4e5f6071ff");
    EXPECT_EQ(OVStartUtil::deviceTokenText({}), "");
}

TEST_F(ApplicationEventsTest, FailedRegistrationRegistersAnEmptyToken) {
    // The error is null, so the callback has to manage without reading it; an empty token is still
    // registered, once.
    start()->applicationDidFailToRegisterForRemoteNotificationsWithError(nullptr);
    const auto calls = PushClient::shared()->callsNamed("registerDeviceToken");
    // A fatal check, because the next line indexes the list.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{""});
}

TEST_F(ApplicationEventsTest, ResignActiveBadgeIsChatPlusCommunityUnread) {
    // These five counts add up to the community total awaited below: 0 + 0 + 1 + 0 + 1 = 2.
    community.on("V2", "6-16", Value{{"code", 0},
                                     {"msg", ""},
                                     {"data",
                                      {{"community", 0}, {"communityat", 0}, {"twitter", 1}, {"gift", 0}, {"system", 1}}}});
    putCommunityUser(42);
    // The 3 is what reaches the badge, as 2 community + 3 chat = 5; the final 4 is no part of the
    // sum.
    writeUnreadChatMessages(42, 3, 4);
    auto tool = OVTweetMessageTool::sharedInstance();
    tool->loadNoReadCount();
    // The counts load asynchronously. Resigning before the total is 2 would work out the badge
    // from the older total.
    ASSERT_TRUE(testenv::waitFor([&] { return tool->getNoReadTotal() == 2; }));
    start()->applicationWillResignActive(*app());
    EXPECT_EQ(app()->applicationIconBadgeNumber(), 5);
}

TEST_F(ApplicationEventsTest, ResignActiveWithoutUserOrDatabaseClearsTheBadge) {
    // A starting value other than 0 makes the first check below prove that the badge was really
    // written.
    app()->setApplicationIconBadgeNumber(9);
    start()->applicationWillResignActive(*app());
    EXPECT_EQ(app()->applicationIconBadgeNumber(), 0);
    putCommunityUser(42);  // signed in, but no chat database yet
    start()->applicationWillResignActive(*app());
    EXPECT_EQ(app()->applicationIconBadgeNumber(), 0);
}

TEST_F(ApplicationEventsTest, OpenURLAnswersWhetherTheShareClientKnowsIt) {
    // The scheme the client answers to contains this app id, which is why the first URL starts
    // with im1234567890.
    SocialShareClient::shared()->setPlatform(SocialSharePlatform::IMPlatform, "1234567890", "k", "");
    const auto known = NSURL::URLWithString("im1234567890://response?ok=1");
    const auto other = NSURL::URLWithString("elsewhere://x");
    ASSERT_TRUE(known && other);
    EXPECT_TRUE(start()->applicationOpenURL(*known));
    EXPECT_TRUE(start()->applicationHandleOpenURL(*known));
    EXPECT_FALSE(start()->applicationOpenURL(*other));
    // Three calls were made, one of them refused, so the client's list also records URLs it does
    // not know.
    EXPECT_EQ(SocialShareClient::shared()->handledURLs().size(), 3u);
}

TEST_F(ApplicationEventsTest, LocalNotificationIsCancelledThenHandedOn) {
    UILocalNotification notification;
    notification.alertBody = "hello";
    // The notification is scheduled first, so that the empty list afterwards shows a cancellation
    // and not just a list that was never filled.
    app()->scheduleLocalNotification(notification);
    start()->applicationDidReceiveLocalNotification(*app(), notification);
    EXPECT_TRUE(app()->scheduledLocalNotifications().empty());
    EXPECT_EQ(OVNotiHandler::sharedInstance()->localNotificationCount(), 1);
}

TEST_F(ApplicationEventsTest, RemoteNotificationsRouteOnlyWhileInactive) {
    // Here the data entry is JSON text, while the launch options in LaunchTest carry a dictionary.
    // The type and the message id have to come out of either form.
    const Value payload{{"aps", {{"alert", "hi"}}}, {"data", R"({"msgType":7,"msg_id":"m7"})"}};
    start()->applicationDidReceiveRemoteNotification(payload);  // launching: inactive
    ASSERT_EQ(OVNotiHandler::sharedInstance()->routed().size(), 1u);
    EXPECT_EQ(OVNotiHandler::sharedInstance()->routed()[0].type, 7);
    // Routing also reports the message to the community service. That request is sent
    // asynchronously, hence the wait before its parameters are read.
    ASSERT_TRUE(testenv::waitFor([&] { return community.count("V2", "60-1") == 1; }));
    EXPECT_EQ(community.last("V2", "60-1")->params["msg_id"], "m7");

    app()->launch(nullptr, Value::object());  // now active
    start()->applicationDidReceiveRemoteNotificationFetchCompletionHandler(payload);
    // Still the single entry from the first delivery: a notification that arrives while the
    // application is active adds nothing.
    EXPECT_EQ(OVNotiHandler::sharedInstance()->routed().size(), 1u);
}

TEST_F(ApplicationEventsTest, PushRegistrationStoresTheClientIdAndBindsASignedInUser) {
    auto push = PushClient::shared();
    // The last argument makes the start-up object the receiver of the simulated callbacks below.
    push->startWithAppId("id", "key", "secret", start());
    push->simulateRegistered("client-1");
    pump();
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("clientId"), "client-1");
    // Nobody is signed in yet, so the client id is stored but there is no user to bind it to.
    EXPECT_TRUE(push->callsNamed("bindAlias").empty());

    putCommunityUser(42);
    push->simulateRegistered("client-2");
    pump();
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("clientId"), "client-2");
    // The alias is the user id as text. Two registrations give one alias, since only the second
    // had a user.
    EXPECT_EQ(push->boundAliases(), std::vector<std::string>{"42"});
}

TEST_F(ApplicationEventsTest, PassThroughIsAcknowledgedAndRouted) {
    // Only one of the counts is present; the absent ones add nothing, so the total is 4.
    community.on("V2", "6-16", Value{{"code", 0}, {"msg", ""}, {"data", {{"community", 4}}}});
    auto push = PushClient::shared();
    push->startWithAppId("id", "key", "secret", start());
    push->simulatePassThrough(toBytes(R"({"msgType":3})"), "task-1", "msg-1", false, "app");
    pump();
    const auto feedback = push->callsNamed("sendFeedbackMessage");
    ASSERT_EQ(feedback.size(), 1u);
    // The acknowledgement returns the task id and the message id of the message it answers, in
    // that order.
    EXPECT_EQ(feedback[0].args, (std::vector<std::string>{"90001", "task-1", "msg-1"}));
    // The case never asks for the counts itself, so a total of 4 shows that the message was routed
    // and made them reload.
    ASSERT_TRUE(testenv::waitFor([&] { return OVTweetMessageTool::sharedInstance()->getNoReadTotal() == 4; }));

    // Bytes that are not UTF-8 are acknowledged and then ignored.
    push->simulatePassThrough(Bytes{0xff, 0xfe, 0x7b}, "task-2", "msg-2", true, "app");
    pump();
    // One for each message, so the acknowledgement does not depend on whether the payload can be
    // read.
    EXPECT_EQ(push->callsNamed("sendFeedbackMessage").size(), 2u);
}

TEST_F(ApplicationEventsTest, StartedPushClientReloadsTheCommunityCounts) {
    auto push = PushClient::shared();
    push->startWithAppId("id", "key", "secret", start());
    push->simulateStateChange(PushClient::Starting);
    pump();
    // The loop has been pumped, so the zero means that the Starting state asked for nothing, not
    // that its callback is still waiting.
    EXPECT_EQ(community.count("V2", "6-16"), 0u);
    push->simulateStateChange(PushClient::Started);
    pump();
    ASSERT_TRUE(testenv::waitFor([&] { return community.count("V2", "6-16") == 1; }));
}

TEST_F(ApplicationEventsTest, FeedbackScreenIsPresentedAndClosesItself) {
    // The key has to be in place before the screen is asked for; the error case further down
    // differs in leaving it empty.
    DeploymentSettings::shared().setString(-1, "feedbackAppKey", "12345678");
    auto window = makeMainWindow();
    auto settings = New<UIViewController>();
    window->setRootViewController(settings);
    start()->openFeedbackViewControllerFromVC(settings);
    const Value& info = start()->feedbackKit()->extInfo();
    EXPECT_EQ(info["visitPath"], "登陆->关于->反馈");
    EXPECT_EQ(info["userid"], "yourid");
    EXPECT_TRUE(info.contains("loginTime"));
    EXPECT_TRUE(info.contains("应用自定义扩展信息"));
    EXPECT_FALSE(settings->presentedViewController());  // the kit answers later
    pump();
    auto navigation = as<UINavigationController>(settings->presentedViewController());
    ASSERT_TRUE(navigation);
    auto screen = as<FeedbackViewController>(navigation->topViewController());
    ASSERT_TRUE(screen);
    // The feedback screen uses the default status bar. Closing it has to bring the light style
    // back, as checked at the end.
    EXPECT_EQ(app()->statusBarStyle(), UIStatusBarStyle::Default);

    // Gives the presentation time to finish before the screen is closed; the second advance does
    // the same for the dismissal.
    RunLoop::main().advance(1);
    screen->close();
    RunLoop::main().advance(1);
    EXPECT_FALSE(settings->presentedViewController());
    EXPECT_EQ(app()->statusBarStyle(), UIStatusBarStyle::LightContent);
    EXPECT_FALSE(app()->isStatusBarHidden());
}

TEST_F(ApplicationEventsTest, FeedbackKitErrorShowsNothing) {
    DeploymentSettings::shared().setString(-1, "feedbackAppKey", "");
    auto window = makeMainWindow();
    auto settings = New<UIViewController>();
    window->setRootViewController(settings);
    start()->openFeedbackViewControllerFromVC(settings);
    // The kit answers on a later turn, so without this the check below would pass even if a screen
    // were on its way.
    pump();
    EXPECT_FALSE(settings->presentedViewController());
}

TEST_F(ApplicationEventsTest, NativePushSchedulesTheText) {
    // The date lies in 2033, so the notification stays scheduled and can be inspected instead of
    // being due at once.
    start()->nativePush(NSDate::dateWithTimeIntervalSince1970(2000000000), "later");
    const auto& scheduled = app()->scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].alertBody, "later");
    EXPECT_EQ(scheduled[0].fireDate->timeIntervalSince1970(), 2000000000);
}

}  // namespace
