// Other apps of the device: canOpenURL over their schemes and the app's own,
// and the app switch both ways with the life-cycle moves in order.
#include <gtest/gtest.h>

#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/apps/DeviceApps.h"
#include "storage/NSBundle.h"
#include "uikit/UIApplication.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// Writes each delegate call into one list, so a test can compare both the calls made and their
// order.
struct SwitchRecorder : UIApplicationDelegate {
    std::vector<std::string> events;
    void applicationDidEnterBackground(UIApplication&) override { events.push_back("background"); }
    void applicationWillEnterForeground(UIApplication&) override { events.push_back("will-enter-foreground"); }
    void applicationDidBecomeActive(UIApplication&) override { events.push_back("active"); }
    bool applicationOpenURLOptions(UIApplication&, const NSURL& url, const Value& options) override {
        // Puts the URL and the sending app into a single entry, with empty text if the options
        // name no sender.
        events.push_back("url " + url.absoluteString() + " from " +
                         options.value(UIApplicationOpenURLOptionsSourceApplicationKey, std::string()));
        return true;
    }
};

class DeviceAppsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::resetForTesting();
        DeviceApps::resetForTesting();
        recorder = std::make_shared<SwitchRecorder>();
        app()->launch(recorder, Value::object());
        // Launching makes life-cycle calls of its own. Clearing them here lets each test compare
        // the list from its first entry.
        recorder->events.clear();
    }
    void TearDown() override {
        // Also cleaned up afterwards, so that apps installed by one test do not answer canOpenURL
        // in a later one.
        DeviceApps::resetForTesting();
        UIApplication::resetForTesting();
    }
    static Ref<UIApplication> app() { return UIApplication::sharedApplication(); }
    std::shared_ptr<SwitchRecorder> recorder;
};

TEST_F(DeviceAppsTest, CanOpenAnswersInstalledAppsAndTheAppsOwnSchemes) {
    // The capitals in the scheme are deliberate, as the app below is installed with a lower-case
    // one.
    const auto peer = *NSURL::URLWithString("PeerChat://share?x=1");
    EXPECT_FALSE(app()->canOpenURL(peer));
    DeviceApps::shared().install(New<OtherApp>("com.example.peerchat", std::vector<std::string>{"peerchat"}));
    EXPECT_TRUE(app()->canOpenURL(peer)) << "schemes compare without case";
    const auto own = UIApplication::declaredURLSchemes();
    // Guards the call to front() on the next line, which needs at least one scheme.
    ASSERT_FALSE(own.empty());
    EXPECT_TRUE(app()->canOpenURL(*NSURL::URLWithString(own.front() + "://back")));
    DeviceApps::shared().uninstall("com.example.peerchat");
    EXPECT_FALSE(app()->canOpenURL(peer));
    EXPECT_FALSE(app()->openURL(peer));
    EXPECT_EQ(recorder->events, std::vector<std::string>{}) << "no switch to a missing app";
}

TEST_F(DeviceAppsTest, OpeningAnotherAppSwitchesToItAndBack) {
    std::vector<std::string> seenByPeer;
    // Declared before it is assigned because the handler captures it by reference and uses it to
    // show a window. The handler runs only on a later turn of the loop, when the assignment is
    // done.
    Ref<OtherApp> peer;
    peer = New<OtherApp>("com.example.peerchat", std::vector<std::string>{"peerchat"},
                         [&](const NSURL& url, const std::string& source) {
                             seenByPeer.push_back(url.absoluteString() + " from " + source);
                             peer->showWindow(New<UIViewController>());
                         });
    DeviceApps::shared().install(peer);
    ASSERT_TRUE(app()->openURL(*NSURL::URLWithString("peerchat://share?x=1")));
    // The app is in the background before the other one has seen the URL, so leaving and arriving
    // are two separate steps.
    EXPECT_EQ(app()->applicationState(), UIApplicationState::Background);
    EXPECT_TRUE(seenByPeer.empty()) << "the other app runs on the next turn";
    RunLoop::main().runDue();
    ASSERT_EQ(seenByPeer, std::vector<std::string>{"peerchat://share?x=1 from " +
                                                   NSBundle::mainBundle()->bundleIdentifier()});
    ASSERT_TRUE(peer->window());
    // The key window now belongs to the other app, so what it shows is in front.
    EXPECT_EQ(app()->keyWindow(), peer->window());

    const std::string own = UIApplication::declaredURLSchemes().front();
    // The way back needs no turn of the loop: the state, the hidden window and the events are
    // checked straight after this call.
    EXPECT_TRUE(peer->openAppURL(*NSURL::URLWithString(own + "://reply?ret=0")));
    EXPECT_EQ(app()->applicationState(), UIApplicationState::Active);
    EXPECT_TRUE(peer->window()->isHidden());
    // The URL arrives between coming to the foreground and becoming active, so the delegate can
    // handle it before the app is active. The source is the other app's identifier.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"background", "will-enter-foreground",
                                                          "url " + own + "://reply?ret=0 from com.example.peerchat",
                                                          "active"}));
}

TEST_F(DeviceAppsTest, TheAppsOwnSchemeComesBackToItself) {
    const std::string own = UIApplication::declaredURLSchemes().front();
    EXPECT_TRUE(app()->openURL(*NSURL::URLWithString(own + "://self")));
    EXPECT_EQ(app()->applicationState(), UIApplicationState::Active) << "no switch";
    // The URL is delivered by this turn. The app itself is named as the source, and no background
    // or foreground entries appear.
    RunLoop::main().runDue();
    EXPECT_EQ(recorder->events, std::vector<std::string>{"url " + own + "://self from " +
                                                         NSBundle::mainBundle()->bundleIdentifier()});
}

}  // namespace
