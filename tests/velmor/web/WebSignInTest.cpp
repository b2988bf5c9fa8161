// The web sign-in end to end against the platform's fake over TLS: the
// authorize page through the navigation decisions, the token redirect, the
// lifetimes, cancel, the browser mode with its XOR-coded token, the open-id
// lookup, the network watch and what the logs keep out.
#include "VelmorWebTestSupport.h"

#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "KVAvoviViewKit.h"
#include "OpenApi/VelmorIncrAuthLogic.h"
#include "core/Log.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/http/NSURLError.h"
#include "network/settings/DeploymentSettings.h"
#include "support/ViewShots.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UINavigationController.h"

namespace velmorwebtest {
namespace {

const std::vector<std::string> kWebScopes = {"get_user_info", "add_share"};

// The session gets its delegates as weak references, so the fixture holds the listener in heard
// for the length of a test. Its events record what the host app was told, in order; comparing the
// full list also catches a second report of the same outcome.
class WebSignInTest : public VelmorWebTest {
protected:
    void SetUp() override {
        VelmorWebTest::SetUp();
        signInOnThePlatform();
        heard = New<SessionHeard>();
        session = VelmorOAuth::initWithAppId(kWebAppId, Weak<VelmorSessionDelegate>(heard));
    }
    // The session is its own login delegate here. The page has settled when this returns, so a
    // test can tap in it at once; the result says whether an attempt began at all.
    bool start(const Value& extra = Value()) {
        const bool started =
            session->authorizeWithVelmorAppAuthInSafari(false, kWebScopes, extra, Weak<VelmorLoginDelegate>(session));
        testenv::settle();
        return started;
    }
    // "授权并登录" on the authorize page, the hand-over page, the window's slide.
    void approve() {
        UITestDriver driver;
        // A failed ASSERT leaves only this helper; the calling test carries on and then fails at
        // its own expectations.
        ASSERT_TRUE(driver.tapText("授权并登录")) << driver.dumpTree();
        settle();
        settle();
        slide();
    }
    // Clearing the map at each authorize request leaves the parameters of the last one alone, with
    // nothing carried over from earlier pages. The map is empty when the page was not requested,
    // and at() then throws in the caller.
    std::map<std::string, std::string> lastAuthorizeQuery() {
        std::map<std::string, std::string> query;
        for (const auto& request : platform.http().requests()) {
            if (request.path != "/oauth2.0/m_authorize") continue;
            query.clear();
            auto url = NSURL::URLWithString("https://x/?" + request.query);
            for (const auto& item : url->queryItems()) query[item.name] = item.value;
        }
        return query;
    }

    // This app's open id of the IM account signed in on the platform.
    std::string accountOpenId() { return platform.openIdOf(testsupport::FakeVelmorOpenPlatform::kAccountUin); }

    Ref<SessionHeard> heard;
    Ref<VelmorOAuth> session;
};

TEST_F(WebSignInTest, SignsInThroughTheAuthorizePage) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(session->isWatchingNetwork());
    const auto query = lastAuthorizeQuery();
    EXPECT_EQ(query.at("response_type"), "token");
    EXPECT_EQ(query.at("client_id"), kWebAppId);
    EXPECT_EQ(query.at("redirect_uri"), "auth://" + platform.authority());
    EXPECT_EQ(query.at("display"), "mobile");
    EXPECT_EQ(query.at("switch"), "1");
    EXPECT_EQ(query.at("scope"), "get_user_info,add_share");
    EXPECT_EQ(query.at("sdkv"), "3.1");
    EXPECT_EQ(query.count("browser_error"), 0u);
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("get_user_info"));
    EXPECT_TRUE(driver.findByText("关闭"));
    writeViewShot(session->loginViewKit()->window(), "velmor_web_signin_authorize");

    approve();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    EXPECT_EQ(session->openId(), accountOpenId());
    ASSERT_TRUE(session->expirationDate());
    // The tolerance is in days: 1e-5 of a day is about 0.86 seconds, which leaves room for the
    // time between the redirect and this check.
    EXPECT_NEAR(daysFromNow(*session->expirationDate()), 90, 1e-5);
    EXPECT_TRUE(session->isSessionValid());
    // Both expected values are built from the access token, so a pay token or encrypted token of
    // some other sign-in would not match.
    EXPECT_EQ(session->passData(), (Value{{"pay_token", "PAY" + *session->accessToken()}, {"via", "web"}}));
    EXPECT_EQ(session->encryToken(), "ENC" + *session->accessToken());
    EXPECT_FALSE(session->loginViewKit()->window());
    EXPECT_TRUE(session->loginDict().empty()) << "the waiting entry goes with the outcome";
    EXPECT_FALSE(session->isWatchingNetwork());
    ASSERT_TRUE(session->getUserInfo()) << "the token is one the platform issued";
    settle();
    EXPECT_EQ(heard->events.back(), "user info 0");
}

// The token and open id are those of whoever signed in on the platform.
TEST_F(WebSignInTest, EachAccountSignsInUnderItsOwnOpenId) {
    ASSERT_TRUE(start());
    approve();
    ASSERT_EQ(session->openId(), accountOpenId());
    const std::string other = "2207361419";
    // The session is not signed out in between. The second sign-in has to replace its token and
    // open id with those of the new account.
    signInOnThePlatform(other);
    ASSERT_TRUE(start());
    approve();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"login", "login"}));
    EXPECT_EQ(session->openId(), platform.openIdOf(other));
    EXPECT_NE(session->openId(), accountOpenId());
    ASSERT_TRUE(session->getUserInfo()) << "the token is the open id's own";
    settle();
    EXPECT_EQ(heard->events.back(), "user info 0");
}

TEST_F(WebSignInTest, ARenewalInThePageIsAnUpdateWithoutAReport) {
    ASSERT_TRUE(start());
    approve();
    ASSERT_EQ(heard->events, std::vector<std::string>{"login"});
    // Copied now, since the request for more permissions must carry the token held before the
    // renewal.
    const std::string token = *session->accessToken();

    ASSERT_TRUE(session->incrAuthWithPermissions({"add_topic"}));
    settle();
    const auto query = lastAuthorizeQuery();
    EXPECT_EQ(query.at("scope"), "add_topic");
    EXPECT_EQ(query.at("isadd"), "1");
    EXPECT_EQ(query.at("access_token"), token);
    // The renewal object exists while a renewal is under way: it is here after the start and gone
    // after the approval, and likewise after the cancelled attempt below.
    ASSERT_TRUE(session->incrAuthLogic());
    EXPECT_FALSE(session->incrAuthLogic()->reportAction()) << "the web road sends no renewal report";
    approve();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"login", "updated"}));
    EXPECT_FALSE(session->incrAuthLogic());

    ASSERT_TRUE(session->reauthorizeWithPermissions({"get_user_info"}));
    settle();
    ASSERT_TRUE(UITestDriver().tapText("取消"));
    settle();
    slide();
    EXPECT_EQ(heard->events.back(), "failed update 2");
    EXPECT_FALSE(session->incrAuthLogic());
    for (const auto& report : platform.reports("/report/report")) {
        // Reports without nValue are compared as empty text and pass; a single one carrying
        // "10788" fails the test.
        EXPECT_NE(report.values.count("nValue") ? report.values.at("nValue") : "", "10788");
    }
}

TEST_F(WebSignInTest, TheLifetimeOfAToken) {
    struct Case {
        std::optional<std::string> expiresIn;
        double days;
    };
    // The lifetime comes in seconds: 7776000 / 86400 is 90 days and 3600 / 86400 is 1/24. A
    // missing, empty or non-numeric value falls back to 30 days and still signs in.
    for (const Case& c : {Case{std::string("7776000"), 90.0}, Case{std::nullopt, 30.0}, Case{std::string("3600"), 1 / 24.0},
                          Case{std::string("abc"), 30.0}, Case{std::string(""), 30.0}}) {
        testsupport::FakeVelmorOpenPlatform::WebSignIn behaviour;
        behaviour.expiresIn = c.expiresIn;
        platform.setWebSignIn(behaviour);
        heard->events.clear();
        ASSERT_TRUE(start());
        approve();
        EXPECT_EQ(heard->events, std::vector<std::string>{"login"}) << c.expiresIn.value_or("none");
        ASSERT_TRUE(session->expirationDate());
        EXPECT_NEAR(daysFromNow(*session->expirationDate()), c.days, 1e-5) << c.expiresIn.value_or("none");
    }
}

TEST_F(WebSignInTest, CancelAndCloseAreTheUsersChoice) {
    ASSERT_TRUE(start());
    const auto first = session->loginViewKit();
    // Here the page's own cancel link is used, and the bar's close button further down; both end
    // in the same event.
    ASSERT_TRUE(UITestDriver().tapText("取消"));
    settle();
    slide();
    EXPECT_EQ(heard->events, std::vector<std::string>{"not login: cancelled"});
    EXPECT_FALSE(session->accessToken());

    ASSERT_TRUE(start());
    EXPECT_EQ(session->loginViewKit(), first) << "one page object serves every attempt";
    ASSERT_TRUE(UITestDriver().pressBarButton("关闭"));
    slide();
    EXPECT_EQ(heard->events.back(), "not login: cancelled");

    testsupport::FakeVelmorOpenPlatform::WebSignIn refusing;
    refusing.error = std::string("access_denied");
    platform.setWebSignIn(refusing);
    ASSERT_TRUE(start());
    approve();
    EXPECT_EQ(heard->events.back(), "not login: cancelled") << "a redirect without a token fails with no error";
    EXPECT_EQ(heard->events.size(), 3u);
    EXPECT_TRUE(session->loginDict().empty());
}

TEST_F(WebSignInTest, ATokenWithoutOpenIdIsLookedUp) {
    testsupport::FakeVelmorOpenPlatform::WebSignIn behaviour;
    // The redirect brings the token alone. The session then asks for the open id, and the login is
    // reported once that answer is in, hence the further settle after approve().
    behaviour.withOpenId = false;
    platform.setWebSignIn(behaviour);
    ASSERT_TRUE(start());
    approve();
    settle();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    EXPECT_EQ(session->openId(), accountOpenId());
    EXPECT_EQ(platform.callCount("oauth2.0/m_me"), 1u);
    const auto params = platform.lastParams("oauth2.0/m_me");
    EXPECT_EQ(params.count("openid"), 0u) << "the lookup sends no open id";
    EXPECT_EQ(params.at("oauth_consumer_key"), kWebAppId);
    EXPECT_TRUE(session->loginDict().empty());
    EXPECT_FALSE(session->getOpenId("0")) << "a serial must be a number other than 0";

    // Every failed lookup is told once and signs nobody in.
    for (const std::string body : {"callback(", "callback( {} );", "callback( {\"openid\":\"\"} );", "<html>"}) {
        // In turn: a wrapper cut short, an object without an open id, an empty open id, and a page
        // that is no callback.
        platform.http().reply("GET", "/oauth2.0/m_me", {200, "text/plain", body});
        heard->events.clear();
        // The open id of the successful sign-in above would otherwise still be there and hide
        // whether the failed lookup wrote one.
        session->setOpenId(std::nullopt);
        ASSERT_TRUE(start());
        approve();
        settle();
        EXPECT_EQ(heard->events, std::vector<std::string>{"not login"}) << body;
        EXPECT_FALSE(session->openId()) << body;
        EXPECT_TRUE(session->loginDict().empty()) << body;
        EXPECT_TRUE(session->apiRequests().empty()) << body;
    }
}

TEST_F(WebSignInTest, TheBrowserModeBringsTheTokenBackXorCodedAndReportsItOnce) {
    testsupport::FakeVelmorOpenPlatform::WebSignIn behaviour;
    behaviour.browserHint = std::string("from=page");
    behaviour.callbackScript = std::string("velmorLoginDone");
    platform.setWebSignIn(behaviour);
    ASSERT_TRUE(start());
    // The hint makes the page load a second time in browser mode, and this wait is for that second
    // load.
    settle();
    const auto query = lastAuthorizeQuery();
    ASSERT_EQ(query.count("browser"), 1u) << "the hint opened the browser-mode page";
    EXPECT_EQ(query.at("redirect_uri"), session->loginViewKit()->getOwnBaseUrl());
    EXPECT_EQ(query.at("serial"), session->loginViewKit()->serial());
    const std::string key = query.at("token_key");
    // The key isn't known beforehand, so its form is checked: an even length from 2 to 16.
    EXPECT_TRUE(key.size() >= 2 && key.size() <= 16 && key.size() % 2 == 0) << key;
    EXPECT_EQ(query.count("b_time"), 1u);

    UITestDriver driver;
    // approve() is not used because it ends with the slide; the login has to be seen before the
    // window has closed and again after it.
    ASSERT_TRUE(driver.tapText("授权并登录"));
    settle();
    settle();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    EXPECT_EQ(session->loginViewKit()->webViewController()->webview()->pageTitle(), "已登录")
        << "the callback's page function ran with the reply";
    slide();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"}) << "the close does not report it again";
    EXPECT_EQ(session->openId(), accountOpenId());
    ASSERT_TRUE(session->getUserInfo());
    settle();
    EXPECT_EQ(heard->events.back(), "user info 0") << "the decoded token is the one the platform issued";

    EXPECT_EQ(session->getOwnBaseUrl(), "velmor" + std::string(kWebAppId) + "://" + platform.authority());

    // The same callback again finds no attempt.
    heard->events.clear();
    // The serial is that of the attempt just finished. Its entry went with the outcome, so the
    // callback is refused and the host hears nothing of it.
    const auto replay = NSURL::URLWithString(session->getOwnBaseUrl() + "#access_token=00&openid=x&serial=" +
                                             session->loginViewKit()->serial());
    EXPECT_FALSE(session->loginViewKit()->handleOpenURL(*replay, "com.velmor.zk"));
    settle();
    EXPECT_TRUE(heard->events.empty());
}

TEST_F(WebSignInTest, ACallbackRunsOnlyAPageFunctionByName) {
    testsupport::FakeVelmorOpenPlatform::WebSignIn behaviour;
    behaviour.browserHint = std::string("x=1");
    // A statement stands before the function name, so the value is not a plain name. The script is
    // skipped and the title keeps its waiting text, yet the sign-in itself succeeds.
    behaviour.callbackScript = std::string("document.title='x';velmorLoginDone");
    platform.setWebSignIn(behaviour);
    ASSERT_TRUE(start());
    ASSERT_TRUE(UITestDriver().tapText("授权并登录"));
    settle();
    settle();
    EXPECT_EQ(session->loginViewKit()->webViewController()->webview()->pageTitle(), "正在登录") << "no script ran";
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    slide();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
}

TEST_F(WebSignInTest, TheBrowserModeFallsBackToThePage) {
    testsupport::FakeVelmorOpenPlatform::WebSignIn behaviour;
    // This hint sends the flow back to the embedded page: the page is requested again with
    // browser_error=1 and without a browser parameter, and the approval then goes through as
    // usual.
    behaviour.browserHint = std::string("fall_to_wv=1");
    platform.setWebSignIn(behaviour);
    ASSERT_TRUE(start());
    settle();
    bool fellBack = false;
    for (const auto& request : platform.http().requests()) {
        fellBack = fellBack || (request.path == "/oauth2.0/m_authorize" && request.queryValue("browser_error") == "1" &&
                                request.queryValue("browser").empty());
    }
    EXPECT_TRUE(fellBack) << "the page address again, with browser_error";
    approve();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    // Back to a platform without a hint. The next attempt must start without browser_error, which
    // shows that the mark is not kept on the page object that serves both.
    platform.setWebSignIn({});
    ASSERT_TRUE(start());
    EXPECT_EQ(lastAuthorizeQuery().count("browser_error"), 0u) << "only the address after the hint";
}

TEST_F(WebSignInTest, TheBrowserHintShowsOnlyThePlatformsErrorPage) {
    // A server that really answers: a request count of zero at the end then means the page was not
    // asked for, not that it could not be reached.
    testsupport::HttpTestServer foreign;
    foreign.waitUntilServing();
    platform.http().reply("GET", "/err", {200, "text/html", "<html><head><title>出错</title></head><body>出错了</body></html>"});
    struct Case {
        std::string redir;
        bool shown;
    };
    for (const Case& c : {Case{platform.http().url("/err"), true}, Case{foreign.url("/err"), false}}) {
        testsupport::FakeVelmorOpenPlatform::WebSignIn behaviour;
        behaviour.browserHint = "redir=" + str::percentEncode(c.redir);
        platform.setWebSignIn(behaviour);
        ASSERT_TRUE(start());
        settle();
        EXPECT_EQ(session->loginViewKit()->errorUrl(), c.redir);
        // For the platform's page this asks for exactly one request. For the foreign one it says
        // no more than that the platform's count is not one, so the foreign server is checked
        // after the loop.
        EXPECT_EQ(platform.callCount("err") == 1u, c.shown) << c.redir;
        platform.http().clearRequests();
        session->loginViewKit()->doCloseWithNotAnimation();
        settle();
    }
    EXPECT_EQ(foreign.requestCount(), 0u);
}

TEST_F(WebSignInTest, BrowserCallbackErrors) {
    struct Case {
        std::optional<std::string> error;
        std::optional<std::string> code;
        std::string heard;
    };
    // Of these, access_denied alone counts as the user's own choice; the numeric code and the
    // other error text are told as a plain failed sign-in.
    for (const Case& c : {Case{std::string("access_denied"), std::nullopt, "not login: cancelled"},
                          Case{std::nullopt, std::string("100044"), "not login"},
                          Case{std::string("server_error"), std::nullopt, "not login"}}) {
        testsupport::FakeVelmorOpenPlatform::WebSignIn behaviour;
        behaviour.browserHint = std::string("x=1");
        behaviour.error = c.error;
        behaviour.errorCode = c.code;
        platform.setWebSignIn(behaviour);
        heard->events.clear();
        ASSERT_TRUE(start());
        approve();
        EXPECT_EQ(heard->events, std::vector<std::string>{c.heard}) << c.error.value_or("") << c.code.value_or("");
    }
}

TEST_F(WebSignInTest, WithoutTheAppsSchemeNothingStartsAndTheBrowserModeFails) {
    // Its scheme would be velmor1105230468, which the app does not declare. The attempt is refused
    // before a page is made: the call returns false, an alert explains it, and the delegate hears
    // nothing.
    auto undeclared = VelmorOAuth::initWithAppId("1105230468", Weak<VelmorSessionDelegate>(heard));
    EXPECT_FALSE(undeclared->authorizeWithVelmorAppAuthInSafari(false, kWebScopes, Weak<VelmorLoginDelegate>(undeclared)));
    UITestDriver driver;
    EXPECT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertTitle(), "配置错误");
    EXPECT_EQ(driver.alertMessage(), "应用工程配置错误，scheme(velmor1105230468)没有配置，请检查appid并参考SDK使用文档");
    EXPECT_TRUE(driver.pressAlertButton("我知道啦"));
    EXPECT_TRUE(heard->events.empty());
    EXPECT_FALSE(undeclared->loginViewKit());

    struct Told : NSObject, KVAvoviViewDelegate {
        std::vector<std::string> events;
        void loginViewKitDidFailuredWithError(KVAvoviViewKit&, const Ref<NSError>& error, const std::string& serial) override {
            events.push_back(std::string(error ? "error" : "null") + " " + serial);
        }
    };
    auto told = New<Told>();
    auto view = New<KVAvoviViewKit>("1105230468", std::nullopt, kWebScopes, Weak<KVAvoviViewDelegate>(told));
    // No session stands behind this page, so the serial is set by hand; it has to come back
    // unchanged in the failure.
    view->setSerial("4242");
    view->openWithSafari();
    EXPECT_EQ(told->events, std::vector<std::string>{"error 4242"}) << "the attempt fails instead of waiting forever";
    EXPECT_FALSE(view->window());
}

TEST_F(WebSignInTest, TheNetworkWatch) {
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    EXPECT_FALSE(start());
    EXPECT_EQ(heard->events, std::vector<std::string>{"no network"});
    EXPECT_FALSE(session->loginViewKit());
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);

    ASSERT_TRUE(start());
    // The network goes while the page is open. That brings an alert and ends the watch, but no
    // event: the list further down holds just the refused start and the failed load.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    settle();
    UITestDriver driver;
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertTitle(), "网络错误");
    EXPECT_EQ(driver.alertMessage(), "网络连接不可用。");
    EXPECT_TRUE(driver.pressAlertButton("我知道啦"));
    EXPECT_TRUE(session->loginViewKit()->window()) << "the page stays";
    EXPECT_FALSE(session->isWatchingNetwork());
    EXPECT_EQ(session->loginDict().size(), 1u) << "its own outcome follows later";

    // The page's own load failing without network.
    auto page = session->loginViewKit()->webViewController();
    page->webViewDidFailLoadWithError(*page->webview(),
                                      makeURLError(NSURLErrorNotConnectedToInternet, "offline", "https://x/"));
    EXPECT_EQ(heard->events, (std::vector<std::string>{"no network", "no network"}));
    EXPECT_TRUE(UITestDriver().isAlertShown());
}

TEST_F(WebSignInTest, RotationQuestionsReachTheHost) {
    ASSERT_TRUE(start());
    auto navigation = session->loginViewKit()->webViewController()->navigationController();
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), UIInterfaceOrientationMaskAll);
    // The mask changes with the window open, and the next question gives the new answer, so the
    // host is asked anew and its earlier answer is not stored.
    heard->mask = UIInterfaceOrientationMaskPortrait;
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
}

TEST_F(WebSignInTest, LogsHoldNoTokenOpenIdOrKey) {
    const LogLevel before = Log::level();
    // Debug lets the detailed lines through as well; at a higher level the search below could pass
    // because nothing was written.
    Log::setLevel(LogLevel::Debug);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start());
    approve();
    const std::string token = session->accessToken().value_or("missing");
    testsupport::FakeVelmorOpenPlatform::WebSignIn browser;
    browser.browserHint = std::string("x=1");
    platform.setWebSignIn(browser);
    ASSERT_TRUE(start());
    const std::string key = lastAuthorizeQuery().at("token_key");
    approve();
    const std::string logged = testing::internal::GetCapturedStderr();
    Log::setLevel(before);
    // Both modes must have signed in, or a log without the secrets would prove nothing.
    ASSERT_EQ(heard->events, (std::vector<std::string>{"login", "login"}));
    // The key is searched with its parameter name in front: it may be just two characters long,
    // which could turn up in a log by chance.
    for (const std::string& secret : {token, *session->accessToken(), accountOpenId(), "ENC" + token,
                                      "token_key=" + key}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}

TEST_F(WebSignInTest, TheEncryptedTokenIsWrittenOnlyForThePlatformsPage) {
    ASSERT_TRUE(start());
    approve();
    settle();
    // Storage is kept by origin, so the root address of the platform's host is enough to find the
    // entry; its name is the open id, "_" and the app id.
    const auto origin = WebStorage::originOf(platform.http().url("/"));
    ASSERT_TRUE(origin);
    const std::string name = accountOpenId() + "_" + kWebAppId;
    EXPECT_EQ(WebStorage::shared().getItem(*origin, name), session->encryToken());
    EXPECT_FALSE(KWWebViewLoadJs::getInstance()->webView()) << "the hidden view goes after its load";

    // A page host that is not the platform's https host gets nothing.
    WebStorage::shared().resetForTesting();
    // A running server on another host and port takes the platform's place; its own origin is
    // searched afterwards, where an entry would land if one were written.
    testsupport::HttpTestServer plain;
    plain.reply("GET", "/", {200, "text/html", "<html><body>plain</body></html>"});
    plain.waitUntilServing();
    DeploymentSettings::shared().setString(-1, "imLumioPageHost", "127.0.0.1:" + std::to_string(plain.port()));
    KWWebViewLoadJs::getInstance()->loadJS(std::string(kWebAppId), accountOpenId(), std::string("KEY"));
    settle();
    EXPECT_FALSE(WebStorage::shared().getItem(*WebStorage::originOf(plain.url("/")), name));
    EXPECT_FALSE(KWWebViewLoadJs::getInstance()->webView());
}

}  // namespace
}  // namespace velmorwebtest
