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
#include "foundation/StringUtil.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/NSHTTPCookieStorage.h"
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
// The IM account's password on the platform's sign-in form (the fake's setting).
inline constexpr const char* kWebPassword = "im-web-pass-5826";

inline const bool kVelmorWebResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UINavigationBar::resetAppearanceForTesting();
        Reachability::shared()->resetForTesting();
        WebStorage::shared().resetForTesting();
        KWWebViewLoadJs::clear();
        // A sign-in on one test's platform is not the next one's.
        NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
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
    // The sign-in form's body: the IM account, the password and the
    // authorize request to go on to.
    static Bytes signInForm(const std::string& password, const std::string& authorizeQuery,
                            const std::string& uin = testsupport::FakeVelmorOpenPlatform::kAccountUin) {
        return toBytes("uin=" + uin + "&password=" + str::percentEncode(password) +
                       "&authorize=" + str::percentEncode(authorizeQuery));
    }
    // A page of the platform fetched as any local process may, with the
    // cookies given (the process's own store when none are).
    std::string fetchPage(NSURLRequest request, const std::optional<std::string>& cookies = std::nullopt) {
        if (cookies) {
            request.setHTTPShouldHandleCookies(false);
            request.setValue(*cookies, "Cookie");
        }
        auto operation = New<HTTPRequestOperation>(std::move(request));
        std::string page;
        auto keep = [&page](const Ref<HTTPRequestOperation>& done) { page = done->responseString(); };
        operation->setCompletionBlockWithSuccess([keep](const Ref<HTTPRequestOperation>& done, const Ref<NSObject>&) { keep(done); },
                                                 [keep](const Ref<HTTPRequestOperation>& done, const Ref<NSError>&) { keep(done); });
        HTTPOperationQueue::sharedQueue()->addOperation(operation);
        EXPECT_TRUE(testenv::settle());
        return page;
    }
    // The user signs in on the platform's site through its sign-in form, as
    // in the browser before: the authorize pages of later loads (the cookie
    // store is the process's) find the IM account signed in.
    void signInOnThePlatform(const std::string& uin = testsupport::FakeVelmorOpenPlatform::kAccountUin) {
        platform.setWebPassword(uin, kWebPassword);
        NSURLRequest request(platform.http().url("/oauth2.0/m_login"), "POST");
        request.setValue("application/x-www-form-urlencoded", "Content-Type");
        request.setHTTPBody(signInForm(kWebPassword, "", uin));
        EXPECT_NE(fetchPage(std::move(request)).find("已登录"), std::string::npos);
    }
    static double daysFromNow(const NSDate& date) {
        return (date.timeIntervalSince1970() - NSDate::now().timeIntervalSince1970()) / 86400.0;
    }

    testsupport::FakeVelmorOpenPlatform platform;
    Ref<UIWindow> appWindow;
};

}  // namespace velmorwebtest
