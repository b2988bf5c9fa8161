// The application object: life-cycle order of delegate calls and
// notifications, URLs, windows and the key window, notifications, screen and
// device.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "uikit/UIApplicationDelegate.h"

namespace {

// Drives the shared application object through simulated transitions and checks the exact order in
// which it tells its delegate and the notification centre. Delegate callbacks and notification
// observers append to one vector of strings, so a single comparison covers both kinds of event and
// the application state seen at each logged delegate call. The fixture registers its observers
// before a test body runs and removes them afterwards, with its own address as the key. Other
// tests use small local delegates that record what reaches them. Deferred callbacks and timed
// notifications show up once a test runs or advances RunLoop::main().
std::string shortName(const std::string& notification) {
    // "UIApplicationDidBecomeActiveNotification" -> "DidBecomeActive"
    std::string name = notification.substr(std::string("UIApplication").size());
    // The length comes from the already shortened string: "DidBecomeActiveNotification" has 27
    // characters, and 27 - 12 leaves the 15 of "DidBecomeActive". Callers must pass a name with
    // both ends present, as neither is compared here.
    return name.substr(0, name.size() - std::string("Notification").size());
}

// Writes each call into a log it does not own, so the vector must outlive the delegate. Sharing
// the fixture's log is what makes the interleaving with notifications visible.
struct LoggingDelegate : UIApplicationDelegate {
    std::vector<std::string>* log;
    explicit LoggingDelegate(std::vector<std::string>* l) : log(l) {}
    // The options go in as compact JSON, so Value{{"k", 1}} reads {"k":1} in the expected log. The
    // returned true is what the launch test gets back from launch().
    bool applicationDidFinishLaunchingWithOptions(UIApplication& app, const Value& options) override {
        log->push_back("delegate didFinishLaunching " + options.dump() + " " + state(app));
        return true;
    }
    void applicationDidBecomeActive(UIApplication& app) override { log->push_back("delegate didBecomeActive " + state(app)); }
    void applicationWillResignActive(UIApplication& app) override {
        log->push_back("delegate willResignActive " + state(app));
    }
    void applicationDidEnterBackground(UIApplication& app) override {
        log->push_back("delegate didEnterBackground " + state(app));
    }
    void applicationWillEnterForeground(UIApplication& app) override {
        log->push_back("delegate willEnterForeground " + state(app));
    }
    void applicationWillTerminate(UIApplication&) override { log->push_back("delegate willTerminate"); }
    // Reads the state at the moment of the callback, which proves that the state changes before
    // the delegate hears of it. Whatever is neither Active nor Inactive is written as background.
    static std::string state(UIApplication& app) {
        switch (app.applicationState()) {
            case UIApplicationState::Active: return "[active]";
            case UIApplicationState::Inactive: return "[inactive]";
            default: return "[background]";
        }
    }
};

class ApplicationLifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // Held for the whole test, so the observers can compare a notification's object with the same
    // instance the test drives.
    Ref<UIApplication> app = UIApplication::sharedApplication();

    void SetUp() override {
        for (const char* name : {UIApplicationDidFinishLaunchingNotification, UIApplicationDidBecomeActiveNotification,
                                 UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
                                 UIApplicationWillEnterForegroundNotification, UIApplicationWillTerminateNotification}) {
            // The fixture's address is the observer key that TearDown uses. The name is captured
            // by value because the loop variable changes on each turn.
            NSNotificationCenter::defaultCenter().addObserver(this, name, [this, name](const NSNotification& n) {
                EXPECT_EQ(n.object(), app);
                log.push_back("notification " + shortName(name));
            });
        }
    }
    // The blocks capture this, so they must be gone before the fixture is destroyed. Removal by
    // key also covers observers that a test body adds under this, as the orientation test does.
    void TearDown() override { NSNotificationCenter::defaultCenter().removeObserver(this); }
};

TEST_F(ApplicationLifecycleTest, LaunchBackgroundAndForegroundInThePlatformOrder) {
    // The log entries after launch show that the application keeps the delegate alive, since the
    // test holds no reference of its own.
    EXPECT_TRUE(app->launch(std::make_shared<LoggingDelegate>(&log), Value{{"k", 1}}));
    EXPECT_EQ(app->applicationState(), UIApplicationState::Active);
    app->simulateEnterBackground();
    EXPECT_EQ(app->applicationState(), UIApplicationState::Background);
    // A second call in the same state must add nothing to the log. The same goes for the second
    // enterForeground below.
    app->simulateEnterBackground();
    app->simulateEnterForeground();
    app->simulateEnterForeground();
    app->simulateTerminate();
    // Each delegate call comes directly before its notification. Going to the background passes
    // through inactive, and coming back does too: willEnterForeground still sees inactive, and
    // only didBecomeActive sees active. Terminating from the active state adds its own pair
    // without a resign step.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "delegate didFinishLaunching {\"k\":1} [inactive]",
                       "notification DidFinishLaunching",
                       "delegate didBecomeActive [active]",
                       "notification DidBecomeActive",
                       "delegate willResignActive [inactive]",
                       "notification WillResignActive",
                       "delegate didEnterBackground [background]",
                       "notification DidEnterBackground",
                       "delegate willEnterForeground [inactive]",
                       "notification WillEnterForeground",
                       "delegate didBecomeActive [active]",
                       "notification DidBecomeActive",
                       "delegate willTerminate",
                       "notification WillTerminate",
                   }))
        << "repeated moves to the same state do nothing";
}

TEST_F(ApplicationLifecycleTest, OpenURLAnswersFromTheInstalledSchemes) {
    auto helper = *NSURL::URLWithString("helperapp://login?x=1");
    EXPECT_FALSE(app->canOpenURL(helper));
    // Registered in mixed case and removed in lower case further down, while the URL uses lower
    // case: schemes are matched without regard to case.
    app->registerInstalledScheme("HelperApp");
    EXPECT_TRUE(app->canOpenURL(helper));
    // A web address can be opened without any scheme having been registered.
    EXPECT_TRUE(app->canOpenURL(*NSURL::URLWithString("https://example.org/")));
    EXPECT_TRUE(app->openURL(helper));
    EXPECT_FALSE(app->openURL(*NSURL::URLWithString("weird://x")));
    // The two openURL calls count, the refused one included; the canOpenURL queries before them
    // leave no trace.
    ASSERT_EQ(app->openedURLs().size(), 2u) << "every attempt is recorded";
    EXPECT_EQ(app->openedURLs()[0], helper);
    app->unregisterInstalledScheme("helperapp");
    EXPECT_FALSE(app->canOpenURL(helper));
}

TEST_F(ApplicationLifecycleTest, IncomingURLsFallBackThroughTheDelegateMethods) {
    // Overrides just the method without a source, to show that deliverOpenURL still reaches it
    // when a source is given. The source is then lost to the delegate.
    struct OldStyle : UIApplicationDelegate {
        std::string seen;
        bool applicationHandleOpenURL(UIApplication&, const NSURL& url) override {
            seen = "handle " + url.absoluteString();
            return true;
        }
    };
    // Returns false on purpose: the recorded text proves the call arrived, so the false from
    // deliverOpenURL is the delegate's own answer and not a sign that nobody was asked.
    struct WithSource : UIApplicationDelegate {
        std::string seen;
        bool applicationOpenURLSourceApplication(UIApplication&, const NSURL& url, const std::string& source,
                                                 const Value&) override {
            seen = "source " + source + " " + url.absoluteString();
            return false;
        }
    };
    auto url = *NSURL::URLWithString("orvyn://open");
    EXPECT_FALSE(app->deliverOpenURL(url)) << "no delegate";
    auto old = std::make_shared<OldStyle>();
    app->setDelegate(old);
    EXPECT_TRUE(app->deliverOpenURL(url, "com.other"));
    EXPECT_EQ(old->seen, "handle orvyn://open");
    auto withSource = std::make_shared<WithSource>();
    app->setDelegate(withSource);
    EXPECT_FALSE(app->deliverOpenURL(url, "com.other"));
    EXPECT_EQ(withSource->seen, "source com.other orvyn://open");
}

TEST_F(ApplicationLifecycleTest, WindowsByLevelAndTheKeyWindow) {
    auto main = New<UIWindow>();
    auto alert = New<UIWindow>();
    alert->setWindowLevel(UIWindowLevelAlert);
    auto welcome = New<UIWindow>();
    // One below the status bar level places this window between the other two. It is created last
    // yet listed second, so the list is ordered by level, lowest first, and not by creation.
    welcome->setWindowLevel(UIWindowLevelStatusBar - 1);
    EXPECT_EQ(app->windows(), (std::vector<Ref<UIWindow>>{main, welcome, alert}));
    EXPECT_TRUE(main->isHidden()) << "windows start hidden";
    EXPECT_EQ(app->keyWindow(), nullptr);

    main->makeKeyAndVisible();
    welcome->setHidden(false);
    EXPECT_EQ(app->keyWindow(), main) << "showing a window does not make it key";
    alert->makeKeyAndVisible();
    EXPECT_TRUE(alert->isKeyWindow());
    EXPECT_FALSE(main->isKeyWindow());
    // The welcome window is visible as well but was never key, so it must not be chosen here.
    alert->setHidden(true);
    EXPECT_EQ(app->keyWindow(), main) << "the key returns to the previous key window";

    // This local is the last strong reference; the vector compared earlier was a temporary and is
    // gone by now.
    welcome.reset();
    EXPECT_EQ(app->windows(), (std::vector<Ref<UIWindow>>{main, alert})) << "windows are held weakly";
}

TEST_F(ApplicationLifecycleTest, NotificationRegistrationAndTokens) {
    // Asks for remote notifications from inside the settings callback, so one request by the test
    // sets off the whole chain.
    struct Delegate : UIApplicationDelegate {
        std::vector<std::string> calls;
        void applicationDidRegisterUserNotificationSettings(UIApplication& app,
                                                            const UIUserNotificationSettings& s) override {
            calls.push_back("settings " + std::to_string(s.types));
            app.registerForRemoteNotifications();
        }
        void applicationDidRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const Bytes& token) override {
            calls.push_back("token " + std::to_string(token.size()));
        }
        void applicationDidFailToRegisterForRemoteNotificationsWithError(UIApplication&,
                                                                         const Ref<NSError>& error) override {
            calls.push_back(error ? "error" : "error null");
        }
        void applicationDidReceiveRemoteNotification(UIApplication&, const Value& info) override {
            calls.push_back("remote " + info.dump());
        }
    };
    auto delegate = std::make_shared<Delegate>();
    app->setDelegate(delegate);
    app->registerUserNotificationSettings({UIUserNotificationTypeBadge | UIUserNotificationTypeSound |
                                           UIUserNotificationTypeAlert});
    EXPECT_TRUE(delegate->calls.empty()) << "the answer comes on the main queue";
    // Runs the queued answer, which calls back into the application. The 7 in "settings 7" is the
    // three type bits joined: 1 for badge, 2 for sound and 4 for alert.
    RunLoop::main().runDue();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"settings 7"});
    // Already true once the request is made, before a token has arrived.
    EXPECT_TRUE(app->isRegisteredForRemoteNotifications());
    EXPECT_EQ(app->remoteRegistrationRequestCount(), 1);
    app->completeRemoteNotificationRegistration(Bytes(32, 0xab));
    // A null error is passed on as null, which the delegate logs as "error null", and the failure
    // clears the registered flag again.
    app->failRemoteNotificationRegistration(nullptr);
    EXPECT_FALSE(app->isRegisteredForRemoteNotifications());
    app->deliverRemoteNotification(Value{{"aps", {{"badge", 3}}}});
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"settings 7", "token 32", "error null",
                                                          "remote {\"aps\":{\"badge\":3}}"}))
        << "the fetch variant falls back to the plain one";
}

TEST_F(ApplicationLifecycleTest, LocalNotificationsAreRecordedAndCancelledByValue) {
    UILocalNotification first;
    first.fireDate = NSDate(1767225600 + 60);
    first.alertBody = "比赛开始";
    first.setUserInfo(Value{{"matchId", "42"}});
    // Differs from the first in its alert body alone, so cancelling one and keeping the other
    // shows that the body takes part in the comparison.
    UILocalNotification second = first;
    second.alertBody = "报名截止";
    app->scheduleLocalNotification(first);
    app->scheduleLocalNotification(second);

    // The object to cancel is rebuilt from the dictionary form, so cancelling has to work by
    // equality and cannot rely on identity.
    auto delivered = UILocalNotification::fromValue(first.toValue());
    ASSERT_TRUE(delivered);
    EXPECT_EQ(*delivered, first) << "a copy survives the dictionary round trip";
    app->cancelLocalNotification(*delivered);
    ASSERT_EQ(app->scheduledLocalNotifications().size(), 1u);
    EXPECT_EQ(app->scheduledLocalNotifications()[0].alertBody, "报名截止");
    // A value that is not a dictionary gives an empty result.
    EXPECT_FALSE(UILocalNotification::fromValue(Value("text")));
    app->cancelAllLocalNotifications();
    EXPECT_TRUE(app->scheduledLocalNotifications().empty());
}

TEST_F(ApplicationLifecycleTest, LocalNotificationsFireAtTheirDateOnTheRunLoopClock) {
    struct Delegate : UIApplicationDelegate {
        std::vector<std::string> fired;
        void applicationDidReceiveLocalNotification(UIApplication&, const UILocalNotification& n) override {
            fired.push_back(n.alertBody);
        }
    };
    auto delegate = std::make_shared<Delegate>();
    app->setDelegate(delegate);
    const double now = NSDate::now().timeIntervalSince1970();
    // The delays are deliberately out of order: 60, 120, then 90 seconds.
    for (const auto& [body, in] : {std::pair<const char*, double>{"一分钟", 60}, {"两分钟", 120}, {"取消", 90}}) {
        UILocalNotification n;
        n.fireDate = NSDate(now + in);
        n.alertBody = body;
        app->scheduleLocalNotification(n);
    }
    // The list keeps scheduling order, so index 2 is the 90-second entry. The clock later passes
    // 90 without its text being delivered.
    app->cancelLocalNotification(app->scheduledLocalNotifications()[2]);
    // The steps add up to 59, 60 and 120 seconds: nothing is due at 59, the first fires exactly at
    // 60 and the second at 120. A fired notification leaves the scheduled list.
    RunLoop::main().advance(59);
    EXPECT_TRUE(delegate->fired.empty());
    RunLoop::main().advance(1);
    EXPECT_EQ(delegate->fired, std::vector<std::string>{"一分钟"});
    ASSERT_EQ(app->scheduledLocalNotifications().size(), 1u);
    RunLoop::main().advance(60);
    EXPECT_EQ(delegate->fired, (std::vector<std::string>{"一分钟", "两分钟"}));
    EXPECT_TRUE(app->scheduledLocalNotifications().empty());
    app->setDelegate(nullptr);
}

TEST_F(ApplicationLifecycleTest, BadgeStatusBarAndActivityIndicatorAreKept) {
    app->setApplicationIconBadgeNumber(5);
    app->setStatusBarStyle(UIStatusBarStyle::LightContent, false);
    app->setNetworkActivityIndicatorVisible(true);
    EXPECT_EQ(app->applicationIconBadgeNumber(), 5);
    EXPECT_EQ(app->statusBarStyle(), UIStatusBarStyle::LightContent);
    EXPECT_TRUE(app->isNetworkActivityIndicatorVisible());
    EXPECT_EQ(app->statusBarHeight(), 20);
    app->setStatusBarHidden(true);
    // A hidden status bar takes no height, against 20 points when shown.
    EXPECT_EQ(app->statusBarHeight(), 0);
}

TEST_F(ApplicationLifecycleTest, ScreenAndDeviceDefaultsAreSettable) {
    auto screen = UIScreen::mainScreen();
    EXPECT_EQ(screen->bounds(), (CGRect{0, 0, 375, 667}));
    EXPECT_EQ(screen->scale(), 2);
    // Must come before the window is created, because its initial frame is what gets checked.
    screen->setBounds(CGRect{0, 0, 320, 568});
    EXPECT_EQ(New<UIWindow>()->frame(), (CGRect{0, 0, 320, 568})) << "windows take the screen's size";

    auto device = UIDevice::currentDevice();
    EXPECT_EQ(device->systemVersion(), "9.3");
    EXPECT_EQ(device->modelIdentifier(), "iPhone8,1");
    // The text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(device->identifierForVendor().size(), 36u);
    int changes = 0;
    NSNotificationCenter::defaultCenter().addObserver(this, UIDeviceOrientationDidChangeNotification,
                                                      [&](const NSNotification&) { ++changes; });
    device->setOrientation(UIDeviceOrientation::LandscapeLeft);
    // Setting the same orientation again posts nothing, so the count stays at 1.
    device->setOrientation(UIDeviceOrientation::LandscapeLeft);
    EXPECT_EQ(changes, 1);
}

// Found by its class name, so the test never holds the instance; the static counter is how it
// learns of the launch. Being a responder as well lets it stand behind the application in the
// responder chain.
struct MainTestDelegate : UIResponder, UIApplicationDelegate {
    static inline int launches = 0;
    bool applicationDidFinishLaunchingWithOptions(UIApplication&, const Value& options) override {
        ++launches;
        EXPECT_TRUE(options.is_object() && options.empty());
        return true;
    }
};
OV_REGISTER_CLASS(MainTestDelegate);

TEST_F(ApplicationLifecycleTest, ApplicationMainLaunchesTheNamedDelegateAndRunsTheLoop) {
    bool ran = false;
    // Queued before the main function is entered, because that call returns only after the loop
    // has drained, delayed work included.
    RunLoop::main().postAfter(5, [&] { ran = true; });
    EXPECT_EQ(UIApplicationMain(0, nullptr, "", "MainTestDelegate"), 0);
    EXPECT_EQ(MainTestDelegate::launches, 1);
    EXPECT_TRUE(ran) << "the loop ran until nothing was left";
    EXPECT_EQ(app->applicationState(), UIApplicationState::Active);
    EXPECT_TRUE(isKindOf<MainTestDelegate>(app->nextResponder()));
    // A delegate name that is not registered gives exit code 1.
    EXPECT_EQ(UIApplicationMain(0, nullptr, "", "NoSuchDelegate"), 1);
}


TEST_F(ApplicationLifecycleTest, OpeningFromARemoteNotificationDeliversItWhileInactive) {
    struct Delegate : UIApplicationDelegate {
        std::vector<std::string> calls;
        void applicationDidBecomeActive(UIApplication& app) override { calls.push_back(stateName(app, "active")); }
        void applicationDidEnterBackground(UIApplication& app) override { calls.push_back(stateName(app, "background")); }
        void applicationWillEnterForeground(UIApplication& app) override { calls.push_back(stateName(app, "foreground")); }
        void applicationDidReceiveRemoteNotification(UIApplication& app, const Value& info) override {
            calls.push_back(stateName(app, "remote " + info.dump()));
        }
        // Marks the inactive state only; active and background both appear without a suffix.
        static std::string stateName(UIApplication& app, const std::string& call) {
            return call + (app.applicationState() == UIApplicationState::Inactive ? " (inactive)" : "");
        }
    };
    auto delegate = std::make_shared<Delegate>();
    app->launch(delegate, Value::object());
    // Drops the "active" entry from the launch, leaving just what the opening causes.
    delegate->calls.clear();
    // The application goes to the background first and then returns. The payload arrives after
    // willEnterForeground and before didBecomeActive, which is how a delegate can tell an opened
    // notification from one received while active.
    app->openFromRemoteNotification(Value{{"data", {{"msgType", 5}}}});
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"background", "foreground (inactive)",
                                                          "remote {\"data\":{\"msgType\":5}} (inactive)", "active"}));
    EXPECT_EQ(app->applicationState(), UIApplicationState::Active);
}

}  // namespace
