#pragma once
// The library's web pages under test: the IM open platform's fake on
// loopback over TLS (its pages too), a clean application and screen, the
// host app's own window under the library's, and recorders of what the kit
// and the session tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"
#include "Common/KWUiKit/KWWebKit/KWWebViewKitDelegate.h"
#include "Common/KWUiKit/KWWebKit/KWWebViewLoadJs.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"
#include "OpenApi/VelmorSessionDelegate.h"
#include "core/RunLoop.h"
#include "network/Reachability.h"
#include "network/http/HTTPOperationQueue.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "web/WebStorage.h"

namespace velmorwebtest {

inline constexpr const char* kWebAppId = "1105230467";

inline const bool kVelmorWebResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UINavigationBar::resetAppearanceForTesting();
        Reachability::shared()->resetForTesting();
        WebStorage::shared().resetForTesting();
        KWWebViewLoadJs::clear();
    });
    return true;
}();

// What a kit's delegate heard, one line per report.
struct KitHeard : NSObject, KWWebViewKitDelegate {
    std::vector<std::string> events;
    std::vector<Ref<NSError>> errors;
    std::vector<std::string> asked;
    void webViewKitDidFinishedWithError(KWWebViewKit&, const Ref<NSError>& error) override {
        events.push_back(error ? "finished " + std::to_string(error->code()) : "finished");
    }
    void webViewKitDidLoadWithContentError(KWWebViewKit&, const Ref<NSError>& error) override {
        events.push_back("content error " + std::to_string(error->code()));
    }
    void webViewKitDidLoadWithNetworkError(KWWebViewKit&, const Ref<NSError>& error) override {
        events.push_back("network error " + std::to_string(error->code()));
    }
    std::optional<bool> webViewKitShouldStartLoadWithRequest(KWWebViewKit&, const NSURLRequest& request,
                                                             UIWebViewNavigationType) override {
        asked.push_back(request.URLString());
        return std::nullopt;
    }
};

// What a session's delegate heard.
struct SessionHeard : NSObject, VelmorSessionDelegate {
    std::vector<std::string> events;
    void velmorDidLogin() override { events.push_back("login"); }
    void velmorDidNotLogin(bool cancelled) override { events.push_back(cancelled ? "not login: cancelled" : "not login"); }
    void velmorDidNotNetWork() override { events.push_back("no network"); }
    void velmorFailedUpdate(std::int32_t reason) override { events.push_back("failed update " + std::to_string(reason)); }
    void velmorDidUpdate(VelmorOAuth&) override { events.push_back("updated"); }
    void getUserInfoResponse(const Ref<APIResponse>& response) override {
        events.push_back("user info " + std::to_string(response->retCode));
    }
    std::optional<UIInterfaceOrientationMask> velmorWebViewSupportedInterfaceOrientationsWithWebkit() override {
        return mask;
    }
    std::optional<UIInterfaceOrientationMask> mask;
};

class VelmorWebTest : public ::testing::Test {
protected:
    VelmorWebTest() : platform(kWebAppId, (testenv::sandboxRoot() / "im-open-platform").string()) {}

    void SetUp() override {
        platform.http().waitUntilServing();
        platform.install();
        appWindow = New<UIWindow>();
        appWindow->setRootViewController(New<UIViewController>());
        appWindow->makeKeyAndVisible();
    }
    void TearDown() override { HTTPOperationQueue::setTrustedCAFile(""); }

    void settle() { ASSERT_TRUE(testenv::settle()); }
    // Moves the virtual clock and runs what came due.
    static void wait(double seconds) { RunLoop::main().advance(seconds); }
    // Past the window's slide.
    void slide() {
        wait(KWWebViewKit::kWebViewKitSlideSeconds + 0.01);
        settle();
    }
    static double daysFromNow(const NSDate& date) {
        return (date.timeIntervalSince1970() - NSDate::now().timeIntervalSince1970()) / 86400.0;
    }

    testsupport::FakeVelmorOpenPlatform platform;
    Ref<UIWindow> appWindow;
};

}  // namespace velmorwebtest
