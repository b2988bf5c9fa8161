/*
 * Drives the app's web screens end to end: pages are served from local HTTP servers, loaded in a
 * real window and navigation controller, and then judged by what the server received and what the
 * screen shows. The fixture points the shared settings at its own fake maker server before each
 * test and reloads them afterwards, since settings, cookies, login data and the device model are
 * process-wide state. Most fixture tests follow one path: sign in or store cookies if needed, push
 * a screen, wait for the page title, act, then check. Smaller tests without the fixture cover the
 * signature text, cookie lookup, share callback and script fetch directly, and undo their own
 * changes to shared state where they make any.
 */
#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "foundation/NSURL.h"
#include "network/Reachability.h"
#include "network/http/NSHTTPCookie.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "network/keychain/KeychainStore.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeMakerWebServer.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "router/OVAppInnerJumpHelper.h"
#include "share/OVShareImgUtil.h"
#include "share/OVShareUtil.h"
#include "web/OVCenterJSObject.h"
#include "web/OVCenterUtil.h"
#include "web/OVFillJSHtmlVC.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPlutvHtmlViewController.h"
#include "web/OVPersonalCenterViewController.h"
#include "web/OVWebHostRules.h"
#include "web/OVWebRequestSigner.h"
#include "web/OVWebViewController.h"

namespace {

// The fake server and the app's settings both get this id and secret, so a signature made by the
// app can be recomputed by the server and by the tests.
constexpr const char* kTestKeyId = "test-key-id";
constexpr const char* kTestSecret = "test-secret";

// Records the share requests instead of opening the panels.
class RecordingPersonalCenter : public OVPersonalCenterViewController {
public:
    // One entry per call, joined as title|desc|url, so a swapped argument shows up as a different
    // string.
    std::vector<std::string> shares;
    int screenshots = 0;
    void share(const std::string& title, const std::string& desc, const std::string& url) override {
        shares.push_back(title + "|" + desc + "|" + url);
    }
    void shareScreenshot() override { ++screenshots; }
};

// GoogleTest builds a new fixture object for each test, so each one starts with its own server,
// port and list of checks.
class WebScreensTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the maker server already has its port. The
    // settings have to be in place before a test opens a screen, because the screens' behaviour
    // depends on them.
    void SetUp() override {
        auto& settings = DeploymentSettings::shared();
        // The port is part of the configured domain. That is what lets the tests treat the same
        // address on another port as a different site.
        const std::string host = "127.0.0.1:" + std::to_string(maker.http().port());
        // The values go into all four environments, so the tests do not depend on which one is
        // selected.
        for (int env : {0, 1, 2, 3}) {
            settings.setString(env, "kCookieDomain", host);
            settings.setString(env, "kOfficialDomain", host);
            settings.setString(env, "kEsportWebHost", host);
            settings.setString(env, "kMemberWebUrl", maker.url("/member"));
            // The test server speaks plain http, so signing has to be allowed there;
            // PlainHttpIsSignedOnlyWhereTheSettingAllowsIt turns this back to "0".
            settings.setString(env, "kCookieDomainPlainHttp", "1");
            settings.setString(env, "kWebAuthKeyId", kTestKeyId);
            settings.setString(env, "kWebAuthSecret", kTestSecret);
        }
        // Leftover cookies would become part of the signed text and of the bridge's cookie
        // answers, so the store starts empty.
        NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
        // One test sets the status to NotReachable and leaves it so; setting it here keeps that
        // from reaching the next test.
        Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
        OVPostApiData::resetSharedInstanceForTesting();
        window = New<UIWindow>(CGRect{0, 0, 375, 667});
        // A plain root controller sits below the tested screens, so going back from the first web
        // screen has somewhere to land.
        navigation = New<UINavigationController>(New<UIViewController>());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    // Undoes the process-wide changes. The reload drops the overridden settings, which would
    // otherwise keep naming the port of a server that is gone.
    void TearDown() override {
        DeploymentSettings::shared().reload();
        NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
        OVPostApiData::resetSharedInstanceForTesting();
        // SimpleBrowserHidesTheToolbarOnAPhoneOnly leaves the model at iPad, so it is put back
        // here.
        UIDevice::currentDevice()->setModel("iPhone");
    }

    void signIn(const std::string& sid) {
        auto user = New<OVPostLoginUserInfo>();
        user->sid = sid;
        // The uid is deliberately unlike the device id: the bridge test expects getUniqueId to
        // return the keychain's device UUID and not this 7.
        user->uid = 7;
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }

    void storeCookie(const std::string& url, const std::string& field) {
        auto cookie = NSHTTPCookie::fromSetCookieHeader(field, *NSURL::URLWithString(url), 0);
        // A fatal assertion returns from this helper only, not from the calling test, and it
        // requires the helper to return void.
        ASSERT_TRUE(cookie.has_value());
        NSHTTPCookieStorage::sharedHTTPCookieStorage().setCookie(*cookie);
    }

    // Opens the recording screen unless a test names another class. Tests that need the real share
    // or screenshot code ask for OVPersonalCenterViewController.
    template <class Screen = RecordingPersonalCenter>
    Ref<Screen> open(const std::string& address) {
        auto screen = New<Screen>();
        // The address is set before the push, so it is already there when the screen's view is
        // loaded. On this class the value is an address, while OVHostHtmlVC takes markup through
        // the method of the same name.
        screen->setHtmlStr(address);
        navigation->pushViewController(screen, false);
        window->layoutIfNeeded();
        return screen;
    }

    // Real sockets: pump until the page's title is `title` (or time runs out).
    bool waitForTitle(const Ref<OVWebScreenBase>& screen, const std::string& title) {
        // Both conditions count: the title alone could match while the page is still loading, and
        // an idle view could still show the previous page. If the wanted title is already showing,
        // this returns at once, so a caller that repeats a page has to settle first. The limit is
        // 10 seconds.
        return RunLoop::main().runUntil(
            [&] { return !screen->mWebView()->isLoading() && screen->mWebView()->pageTitle() == title; }, 10);
    }

    void settle() { testenv::settle(); }

    // Declared before the window and the navigation controller, so it is destroyed after them and
    // outlives the screens they hold.
    testsupport::FakeMakerWebServer maker{kTestKeyId, kTestSecret};
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};

// Two lower-case digits per byte with the leading zero kept, so 0x0a gives "0a". The buffer holds
// the two digits and the terminator, and the cast keeps the value within 0 to 255 so that two
// digits are enough.
std::string hexOf(const Bytes& bytes) {
    std::string out;
    char buffer[3];
    for (auto b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(b));
        out += buffer;
    }
    return out;
}


// The screen turns down the first, unsigned request and sends it again with the signature headers.
// Session and cookie are set up before the screen opens because both become part of the signed
// text.
TEST_F(WebScreensTest, MakerPageIsReissuedSignedOnce) {
    signIn("S-42");
    storeCookie(maker.url("/"), "mk=1; Path=/");
    auto screen = open(maker.url("/member?tab=1"));
    ASSERT_TRUE(waitForTitle(screen, "会员中心"));

    auto checks = maker.checks();
    // Exactly one check proves two things: the unsigned attempt was stopped before it went out,
    // and the signed one was not stopped and issued again in a loop.
    ASSERT_EQ(checks.size(), 1u) << "the refused request never reached the server";
    const auto& check = checks[0];
    EXPECT_TRUE(check.hasSignatureHeaders);
    EXPECT_TRUE(check.signatureOk) << check.canonicalText;
    EXPECT_TRUE(check.dateOk);
    EXPECT_EQ(check.session, "S-42");
    // The signed host has no port, although the configured domain has one.
    EXPECT_EQ(check.host, "127.0.0.1");
    // The site's cookies travel twice, in the signed X-KEL-Cookie header and in the ordinary
    // Cookie header.
    EXPECT_EQ(check.kelCookie, "mk=1");
    EXPECT_NE(check.cookie.find("mk=1"), std::string::npos);
    // The text the server checked, line by line, and its signature computed here.
    const auto request = maker.http().lastRequest();
    ASSERT_TRUE(request);
    // The date is taken from the request because it is made at sending time; the other parts are
    // written out by hand. The first line is method, path and query, then come the headers with
    // upper-case names, joined by line feeds with none at the end.
    const std::string expectedText = "GET /member?tab=1\nHOST:127.0.0.1\nX-KEL-COOKIE:mk=1\nX-KEL-DATE:" +
                                     request->header("X-KEL-Date") + "\nX-KEL-SESSION:S-42";
    EXPECT_EQ(check.canonicalText, expectedText);
    EXPECT_EQ(request->header("Authorization"),
              std::string("KELV1 ") + kTestKeyId + ";" + hexOf(Crypto::hmacSha256(kTestSecret, expectedText)));
    UITestDriver driver(window);
    EXPECT_NE(driver.findByText("签名已验证"), nullptr);
    EXPECT_EQ(screen->title(), "会员中心");
}

// Being signed out does not turn signing off: the headers are still sent and the signature still
// has to match with session and cookie empty.
TEST_F(WebScreensTest, GuestRequestIsSignedWithAnEmptySession) {
    auto screen = open(maker.url("/member"));
    ASSERT_TRUE(waitForTitle(screen, "会员中心"));
    auto check = maker.lastCheck();
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->hasSignatureHeaders);
    EXPECT_TRUE(check->signatureOk) << check->canonicalText;
    EXPECT_EQ(check->session, "");
    EXPECT_EQ(check->kelCookie, "");
}

// The address names the maker domain twice in its query, so a check that merely searched the
// address for the domain would hand the session to another site.
TEST_F(WebScreensTest, ForeignHostCarryingTheDomainGetsNoSessionCookieOrSignature) {
    signIn("S-42");
    storeCookie(maker.url("/"), "mk=1; Path=/");
    testsupport::HttpTestServer foreign;
    foreign.reply("GET", "/x", {200, "text/html", "<title>外站</title>"});
    const std::string domain = "127.0.0.1:" + std::to_string(maker.http().port());
    // "localhost" is another host than the cookie domain's "127.0.0.1".
    const std::string address = "http://localhost:" + std::to_string(foreign.port()) + "/x?next=http://" + domain +
                                "/member&d=" + domain;
    auto screen = open(address);
    ASSERT_TRUE(waitForTitle(screen, "外站"));
    auto request = foreign.lastRequest();
    ASSERT_TRUE(request);
    for (const char* header : {"X-KEL-Session", "X-KEL-Date", "X-KEL-Cookie", "Authorization", "Cookie"}) {
        EXPECT_FALSE(request->hasHeader(header)) << header;
    }
    // A single request shows that the page was loaded directly, without the stop and second issue
    // that a maker page goes through.
    EXPECT_EQ(foreign.requestCount(), 1u);
}

TEST_F(WebScreensTest, PlainHttpIsSignedOnlyWhereTheSettingAllowsIt) {
    // Overrides what SetUp wrote, and has to happen before the screen opens.
    for (int env : {0, 1, 2, 3}) DeploymentSettings::shared().setString(env, "kCookieDomainPlainHttp", "0");
    signIn("S-42");
    auto screen = open(maker.url("/member"));
    ASSERT_TRUE(waitForTitle(screen, "会员中心"));
    auto check = maker.lastCheck();
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->hasSignatureHeaders);
    // The user is signed in, so an empty session here means it was withheld, not that there was
    // none to send.
    EXPECT_EQ(check->session, "");
    UITestDriver driver(window);
    EXPECT_NE(driver.findByText("未签名"), nullptr);
}

// Scheme, host and port all have to match. The plain http rows are true only because SetUp allows
// signing over plain http.
TEST_F(WebScreensTest, SigningRuleTable) {
    const std::string domain = "127.0.0.1:" + std::to_string(maker.http().port());
    struct Case {
        std::string url;
        bool signs;
    };
    const Case cases[] = {
        {"http://" + domain + "/member", true},
        {"https://" + domain + "/member", true},
        {"http://" + domain + "/", true},
        {"http://127.0.0.1:1/member", false},                        // another port
        {"http://evil.test/" + domain, false},                       // the domain in the path
        {"http://evil.test/?u=" + domain, false},                    // in the query
        {"http://127.0.0.1.evil.test:" + std::to_string(maker.http().port()) + "/", false},
        {"ftp://" + domain + "/", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVWebHostRules::isSignedDomainRequest(c.url), c.signs) << c.url;
    }
}

// Calls the page-side methods from a real script, gathers the answers in one object and compares
// them with values computed natively.
TEST_F(WebScreensTest, BridgeMethodsFromAMakerPage) {
    signIn("S-9");
    storeCookie(maker.url("/"), "a=1; Path=/");
    storeCookie(maker.url("/"), "b=2; Path=/");
    // The script stores window.result last, so an exception in an earlier call leaves it unset and
    // the check for a non-empty result fails. The value for getCookie('localhost') is kept as its
    // typeof, because JSON.stringify drops properties that are undefined.
    maker.http().reply("GET", "/bridge", {200, "text/html", R"HTML(<title>桥</title><script>
        var r = {};
        r.sid = Orvyn.getSessionId();
        r.uid = Orvyn.getUniqueId();
        r.uid2 = Orvyn.getUniqueId();
        r.version = Orvyn.getVersion();
        r.auth = Orvyn.createAuthorization('GET', '/api?x=1',
            JSON.stringify({'Host': 'h', 'host': 'l', 'X-KEL-Date': 'd', 'Cookie': 'c', 'n': 3}));
        r.authEmpty = Orvyn.createAuthorization('GET', '/', '{}');
        r.authBroken = Orvyn.createAuthorization('GET', '/', 'not json');
        r.authArray = Orvyn.createAuthorization('GET', '/', '["Host"]');
        r.cookie = Orvyn.getCookie('127.0.0.1', 0);
        r.noCookie = typeof Orvyn.getCookie('localhost');
        Orvyn.share('标题', '描述', 'http://x.test/a');
        Orvyn.shareScreen();
        alert('页面提示');
        window.result = JSON.stringify(r);
    </script>)HTML"});
    auto screen = open(maker.url("/bridge"));
    ASSERT_TRUE(waitForTitle(screen, "桥"));
    settle();
    // Read while the alert may still be on screen, so alert() must not hold up the rest of the
    // script.
    const std::string json = screen->mWebView()->stringByEvaluatingJavaScriptFromString("window.result");
    ASSERT_FALSE(json.empty()) << screen->mWebView()->stringByEvaluatingJavaScriptFromString("typeof Orvyn");
    auto result = Value::parse(json);
    EXPECT_EQ(result["sid"], "S-9");
    EXPECT_EQ(result["uid"], KeychainStore::shared().deviceUUID());
    EXPECT_EQ(result["uid"], result["uid2"]);
    EXPECT_FALSE(result["version"].get<std::string>().empty());
    // Cookie and n are left out of the text. Host and host are separate entries that both become
    // HOST; the capital one comes first because upper-case letters sort before lower-case ones,
    // which also puts X-KEL-Date ahead of host.
    const std::string text = "GET /api?x=1\nHOST:h\nX-KEL-DATE:d\nHOST:l";
    EXPECT_EQ(result["auth"], std::string("KELV1 ") + kTestKeyId + ";" +
                                  hexOf(Crypto::hmacSha256(kTestSecret, text)));
    // An empty object, text that is not JSON and a JSON array all give an empty string instead of
    // a signature or a script error.
    EXPECT_EQ(result["authEmpty"], "");
    EXPECT_EQ(result["authBroken"], "");
    EXPECT_EQ(result["authArray"], "");
    // Cookies are joined with a bare semicolon, without the space that a Cookie header has.
    EXPECT_EQ(result["cookie"], "a=1;b=2");
    EXPECT_EQ(result["noCookie"], "undefined");
    EXPECT_EQ(screen->shares, std::vector<std::string>{"标题|描述|http://x.test/a"});
    EXPECT_EQ(screen->screenshots, 1);
    // The page's alert went to the app's alert.
    UITestDriver driver(window);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return driver.isAlertShown(); }, 3));
    EXPECT_EQ(driver.alertMessage(), "页面提示");
}

TEST_F(WebScreensTest, ForeignPageGetsNoBridgeAndItsAlertShowsNothing) {
    testsupport::HttpTestServer foreign;
    foreign.reply("GET", "/x", {200, "text/html", "<title>外站</title><script>"
                                                  "document.title = typeof Orvyn; alert('来自外站');</script>"});
    auto screen = open("http://localhost:" + std::to_string(foreign.port()) + "/x");
    // The script replaces the title with typeof Orvyn, so waiting for "undefined" is itself the
    // check that no bridge object was there when the script ran.
    ASSERT_TRUE(waitForTitle(screen, "undefined"));
    // Gives a wrongly forwarded alert time to appear; without it the check below could pass too
    // early.
    settle();
    UITestDriver driver(window);
    EXPECT_FALSE(driver.isAlertShown());
    EXPECT_TRUE(screen->shares.empty());
}

// Follows the screen's own list of visited addresses forwards and backwards, together with the bar
// items that depend on it.
TEST_F(WebScreensTest, HistoryBackAndCloseItems) {
    maker.http().reply("GET", "/a", {200, "text/html", "<title>A</title><a href='/b'>to b</a>"});
    maker.http().reply("GET", "/b", {200, "text/html", "<title>B</title><a href='/c'>to c</a>"});
    maker.http().reply("GET", "/c", {200, "text/html", "<title>C</title><a href='/c'>again</a>"});
    auto screen = open(maker.url("/a"));
    ASSERT_TRUE(waitForTitle(screen, "A"));
    // With a single page there is nothing to close past, so one left item is enough.
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems().size(), 1u);
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tapText("to b"));
    ASSERT_TRUE(waitForTitle(screen, "B"));
    ASSERT_TRUE(driver.tapText("to c"));
    ASSERT_TRUE(waitForTitle(screen, "C"));
    ASSERT_TRUE(driver.tapText("again"));
    // The title is already C when the link to the same page is tapped, so waitForTitle could
    // return before the reload has even begun.
    settle();
    ASSERT_TRUE(waitForTitle(screen, "C"));
    // Loading /c a second time adds no entry. With a duplicate, the first step back would seem to
    // do nothing.
    EXPECT_EQ(screen->reqUrlArray(),
              (std::vector<std::string>{maker.url("/a"), maker.url("/b"), maker.url("/c")}));
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems().size(), 3u);
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems()[2]->title(), "关闭");

    screen->customBackItemClicked();
    ASSERT_TRUE(waitForTitle(screen, "B"));
    // Going back removes the last address, and loading B again does not add it a second time.
    EXPECT_EQ(screen->reqUrlArray(), (std::vector<std::string>{maker.url("/a"), maker.url("/b")}));
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems().size(), 3u);
    screen->customBackItemClicked();
    ASSERT_TRUE(waitForTitle(screen, "A"));
    EXPECT_EQ(screen->reqUrlArray(), std::vector<std::string>{maker.url("/a")});
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems().size(), 1u);
    // Only /a is left, so this press leaves the screen instead of stepping back in the page.
    screen->customBackItemClicked();
    // Lets the pop animation finish before the top controller is looked at.
    RunLoop::main().advance(1);
    EXPECT_NE(navigation->topViewController(), screen);
}

// The limit counts characters, not bytes; each of these Chinese characters takes three bytes in
// UTF-8. Ten characters stay as they are, while eleven become the first nine plus an ellipsis, ten
// in all.
TEST_F(WebScreensTest, TitleIsShortenedAfterTenCharacters) {
    struct Case {
        const char* title;
        const char* shown;
    };
    const Case cases[] = {{"一二三四五六七八九十", "一二三四五六七八九十"},
                          {"一二三四五六七八九十一", "一二三四五六七八九…"},
                          {"short", "short"},
                          {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(OVWebScreenBase::shortTitle(c.title), c.shown) << c.title;
    // The rules page's title is longer than ten characters.
    auto screen = open(maker.url("/member/rules"));
    bool loaded = waitForTitle(screen, "积分规则说明与常见问题");
    ASSERT_TRUE(loaded) << screen->mWebView()->pageTitle() << " " << maker.checks().size() << " "
                        << (maker.http().lastRequest() ? maker.http().lastRequest()->path : "");
    // The page's own title stays whole, which is why the wait above uses the long form, and just
    // the screen's title is cut: eleven characters become nine and the ellipsis.
    EXPECT_EQ(screen->title(), "积分规则说明与常见…");
}

TEST_F(WebScreensTest, WithoutNetworkALinkShowsTheTextAndLoadsNothing) {
    auto screen = open(maker.url("/member"));
    ASSERT_TRUE(waitForTitle(screen, "会员中心"));
    // Counted after the first page has loaded, so that any later request would show as a
    // difference.
    const auto before = maker.checks().size();
    // Switched off after the first load, so it is the link tap that meets the missing network.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tapText("积分规则"));
    settle();
    EXPECT_EQ(maker.checks().size(), before);
    EXPECT_NE(driver.findByText("网络连接不可用，请检查网络设置"), nullptr);
    EXPECT_FALSE(screen->isBackReq());
}

// With both strings set, neither is loaded: the screen goes to the kMemberWebUrl setting, which
// SetUp points at /member. The first address uses another port, so loading it would not bring up
// this title.
TEST_F(WebScreensTest, BothAddressesOpenTheMemberCentre) {
    auto screen = New<RecordingPersonalCenter>();
    screen->setHtmlStr("http://127.0.0.1:1/other");
    screen->setUrlStr("anything");
    navigation->pushViewController(screen, false);
    ASSERT_TRUE(waitForTitle(screen, "会员中心"));
}

TEST_F(WebScreensTest, RouterLinksOpenNativeScreensOnlyFromMakerPages) {
    std::vector<std::string> opened;
    // Stands in for the post screen and notes the id it is asked for. The link's id parameter
    // arrives under the name tid.
    OVAppInnerJumpHelper::setScreenBuilder("OVPostDetailViewController", [&](const OVJumpScreenRequest& request) {
        opened.push_back(request.text("tid"));
        return New<UIViewController>();
    });
    const std::string page = "<title>L</title><a href='app://com.wq.orvyn/tiezi?id=12'>帖子</a>";
    maker.http().reply("GET", "/links", {200, "text/html", page});
    auto screen = open(maker.url("/links"));
    ASSERT_TRUE(waitForTitle(screen, "L"));
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tapText("帖子"));
    settle();
    EXPECT_EQ(opened, std::vector<std::string>{"12"});
    EXPECT_EQ(screen->mWebView()->pageURL(), maker.url("/links")) << "the page stays";
    // Takes the natively opened controller off the stack, so the second half starts from a web
    // screen again.
    navigation->popToViewController(screen, false);

    // The same link on another host's page opens nothing native.
    testsupport::HttpTestServer foreign;
    foreign.reply("GET", "/links", {200, "text/html", page});
    auto other = open("http://localhost:" + std::to_string(foreign.port()) + "/links");
    ASSERT_TRUE(waitForTitle(other, "L"));
    UITestDriver otherDriver(window);
    ASSERT_TRUE(otherDriver.tapText("帖子"));
    settle();
    // Still the one entry from the maker page, so the foreign page's link did not reach the
    // builder.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(navigation->topViewController(), other);
    // The registration is static and the builder refers to the local vector, so it has to be
    // cleared before that vector goes away.
    OVAppInnerJumpHelper::setScreenBuilder("OVPostDetailViewController", {});
}

// Scanned text may look like markup. It has to appear letter for letter, so neither the image nor
// its onerror handler may come to life.
TEST_F(WebScreensTest, ScannedTextThatIsNoAddressShowsAsText) {
    OVAppInnerJumpHelper::handleScanResult("<img src=x onerror=alert(1)><b>码</b>", navigation);
    auto screen = std::dynamic_pointer_cast<OVHostHtmlVC>(navigation->topViewController());
    ASSERT_TRUE(screen);
    window->layoutIfNeeded();
    // Before the load starts the view is not loading either, so the wait also asks for a request;
    // otherwise it could end on an empty view.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->mWebView()->request().has_value() &&
                                                      !screen->mWebView()->isLoading(); }, 5));
    UITestDriver driver(window);
    EXPECT_NE(driver.findByText("<img src=x onerror=alert(1)><b>码</b>"), nullptr);
    EXPECT_EQ(driver.findByClassName("WebImageBlockView"), nullptr);

    // A maker address opens the signed view, another one the general page.
    OVAppInnerJumpHelper::handleScanResult(maker.url("/member"), navigation);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVPersonalCenterViewController>(navigation->topViewController()));
}

TEST_F(WebScreensTest, HostHtmlShowsTextOrLoadsTheAddress) {
    auto textOnly = New<OVHostHtmlVC>();
    // setHtmlStr takes markup here, so plain text goes through pageShowingText first, which keeps
    // <, > and & visible as characters.
    textOnly->setHtmlStr(OVHostHtmlVC::pageShowingText("<b>扫描</b> & <script>x</script>"));
    navigation->pushViewController(textOnly, false);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return textOnly->mWebView()->request().has_value() &&
                                                      !textOnly->mWebView()->isLoading(); }, 5));
    UITestDriver driver(window);
    EXPECT_NE(driver.findByText("<b>扫描</b> & <script>x</script>"), nullptr);

    // When both are set the address wins and the markup is not shown.
    auto both = New<OVHostHtmlVC>();
    both->setHtmlStr("<p>ignored</p>");
    both->setUrlStr(maker.url("/member/rules"));
    navigation->pushViewController(both, false);
    ASSERT_TRUE(waitForTitle(both, "积分规则说明与常见问题"));
    const auto rulesCheck = maker.lastCheck();
    ASSERT_TRUE(rulesCheck);
    EXPECT_EQ(rulesCheck->path, "/member/rules");
    EXPECT_FALSE(rulesCheck->hasSignatureHeaders) << "the general page signs nothing";
    EXPECT_EQ(both->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
}

// The flag is set before the push, since the button, the orientation mask and the turn of the
// device are all expected once the view has been laid out.
TEST_F(WebScreensTest, HostHtmlLandscapeModeHasItsFloatingBackButton) {
    auto screen = New<OVHostHtmlVC>();
    screen->setIsNeedChangeOrigin(true);
    screen->setUrlStr(maker.url("/member/rules"));
    navigation->pushViewController(screen, false);
    window->layoutIfNeeded();
    EXPECT_EQ(screen->backBtn()->superview(), screen->mWebView());
    // CGRect lists x, y, width and height: a 30 by 30 button, 10 from the left and 15 from the top
    // of the web view.
    EXPECT_EQ(screen->backBtn()->frame(), (CGRect{10, 15, 30, 30}));
    EXPECT_EQ(screen->supportedInterfaceOrientations(), UIInterfaceOrientationMaskLandscapeRight);
    EXPECT_FALSE(screen->shouldAutorotate());
    EXPECT_EQ(UIDevice::currentDevice()->orientation(), UIDeviceOrientation::LandscapeRight);
}

// Having the bridge and being signed are separate matters: this screen gives a maker page the
// Orvyn object but sends its request without signature or session headers.
TEST_F(WebScreensTest, FillJsPageGetsTheBridgeOnlyOnMakerHosts) {
    maker.http().reply("GET", "/esports", {200, "text/html", "<script>document.title = typeof Orvyn;</script>"});
    auto screen = New<OVFillJSHtmlVC>();
    screen->setUrlStr(maker.url("/esports"));
    navigation->pushViewController(screen, false);
    ASSERT_TRUE(waitForTitle(screen, "object"));
    const auto request = maker.http().lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, "/esports");
    EXPECT_FALSE(request->hasHeader("Authorization"));
    EXPECT_FALSE(request->hasHeader("X-KEL-Session"));

    testsupport::HttpTestServer foreign;
    foreign.reply("GET", "/x", {200, "text/html", "<script>document.title = typeof Orvyn;</script>"});
    auto other = New<OVFillJSHtmlVC>();
    other->setUrlStr("http://localhost:" + std::to_string(foreign.port()) + "/x");
    navigation->pushViewController(other, false);
    ASSERT_TRUE(waitForTitle(other, "undefined"));
}

TEST_F(WebScreensTest, SimpleBrowserHidesTheToolbarOnAPhoneOnly) {
    for (const char* model : {"iPhone", "iPad"}) {
        // Set before the screen is created, so both creation and appearance see the model under
        // test.
        UIDevice::currentDevice()->setModel(model);
        auto screen = New<OVWebViewController>(maker.url("/member/rules"));
        navigation->pushViewController(screen, false);
        window->layoutIfNeeded();
        EXPECT_EQ(navigation->isToolbarHidden(), std::string(model) == "iPhone") << model;
        EXPECT_EQ(screen->url(), maker.url("/member/rules"));
        // Goes back to the root without animation, so the iPad round does not start on top of the
        // iPhone round's screen.
        navigation->popViewControllerAnimated(false);
    }
}

// Pins the exact text that gets signed, since one different byte gives a different signature. The
// path is passed before the method, although the method comes first in the text.
TEST(CenterJSObjectTest, SignatureTexts) {
    using Headers = std::map<std::string, std::string>;
    struct Case {
        Headers headers;
        const char* text;
    };
    // The order in which a row lists its headers does not matter, because std::map sorts the names
    // bytewise: x-kel-content-base64 comes after X-KEL-Session. Without any signed header the line
    // feed after the path stays; with headers the text ends on the last value.
    const Case cases[] = {
        {{}, "GET /p\n"},
        {{{"Cookie", "c"}, {"User-Agent", "u"}}, "GET /p\n"},
        {{{"host", "l"}, {"Host", "u"}}, "GET /p\nHOST:u\nHOST:l"},
        {{{"X-KEL-Session", "s"}, {"Cookie", "c"}, {"X-KEL-Cookie", "k"}, {"X-KEL-Date", "d"}, {"Host", "h"},
          {"x-kel-content-base64", "b"}},
         "GET /p\nHOST:h\nX-KEL-COOKIE:k\nX-KEL-DATE:d\nX-KEL-SESSION:s\nX-KEL-CONTENT-BASE64:b"},
    };
    for (const auto& c : cases) EXPECT_EQ(OVCenterJSObject::canonicalText("/p", "GET", c.headers), c.text);
    // A widely used HMAC-SHA256 example, so this checks the result against an independent value.
    // Swapping key and data would change the digest.
    EXPECT_EQ(OVCenterJSObject::hmacForKeyAndData("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    EXPECT_EQ(OVCenterJSObject::NSDataToHexString(Bytes{}), "");
    // A zero byte gives two digits and does not end the string.
    EXPECT_EQ(OVCenterJSObject::NSDataToHexString(Bytes{0x00, 0xab}), "00ab");
}

TEST(CenterJSObjectTest, CookiesOfTheExactHostOnly) {
    auto& storage = NSHTTPCookieStorage::sharedHTTPCookieStorage();
    // These tests have no fixture to empty the shared store, so it is cleared at the start and
    // again at the end.
    storage.removeAllCookies();
    // A cookie for the parent domain (and its subdomains) is no cookie of any exact host.
    auto parent = NSHTTPCookie::fromSetCookieHeader("p=1; Domain=maker.test", *NSURL::URLWithString("http://maker.test/"), 0);
    auto own = NSHTTPCookie::fromSetCookieHeader("h=2", *NSURL::URLWithString("http://www.maker.test/"), 0);
    auto second = NSHTTPCookie::fromSetCookieHeader("k=3", *NSURL::URLWithString("http://www.maker.test/"), 0);
    ASSERT_TRUE(parent && own && second);
    storage.setCookie(*parent);
    storage.setCookie(*own);
    storage.setCookie(*second);
    EXPECT_EQ(OVCenterJSObject::getCookies("www.maker.test"), std::optional<std::string>("h=2;k=3"));
    // No match gives no value rather than an empty string, which is how the page ends up with
    // undefined from getCookie.
    EXPECT_EQ(OVCenterJSObject::getCookies("api.maker.test"), std::nullopt);
    EXPECT_EQ(OVCenterJSObject::getCookies(""), std::nullopt);
    storage.removeAllCookies();
}

TEST(CenterJSObjectTest, ShareBeforeTheCallbackIsSetDoesNothing) {
    auto bridge = New<OVCenterJSObject>();
    bridge->share("t", "d", "u");
    bridge->shareScreen();
    int shares = 0;
    bridge->setShareCallBack([&](const std::string&, const std::string&, const std::string&) { ++shares; });
    bridge->share("t", "d", "u");
    // Exactly one: the earlier call was dropped, not kept and delivered once the callback was set.
    EXPECT_EQ(shares, 1);
}

// The slash before the query is dropped, so /member/?tab=1 signs as /member?tab=1, and so is a
// question mark with nothing after it. Escapes such as %20 stay encoded, and a lone slash is kept,
// while an address without a path gives an empty string.
TEST(WebRequestSignerTest, SignedPathAndDate) {
    EXPECT_EQ(OVWebRequestSigner::signedPath("http://h/member/?tab=1&x=%20"), "/member?tab=1&x=%20");
    EXPECT_EQ(OVWebRequestSigner::signedPath("http://h/"), "/");
    EXPECT_EQ(OVWebRequestSigner::signedPath("http://h"), "");
    EXPECT_EQ(OVWebRequestSigner::signedPath("http://h/a?"), "/a");
    EXPECT_TRUE(testsupport::FakeMakerWebServer::isRfc1123Date(OVWebRequestSigner::rfc1123Now()));
}

TEST_F(WebScreensTest, ShareSuccessReachesThePageAndTheScreenshotIsTaken) {
    maker.http().reply("GET", "/share", {200, "text/html", "<title>S</title><p>long page</p>"
                                                          "<script>function shareSuccess(p) { document.title = p; }"
                                                          "</script>"});
    // The real class is needed, as the recording one replaces shareScreenshot with a counter and
    // would take no picture.
    auto screen = open<OVPersonalCenterViewController>(maker.url("/share"));
    ASSERT_TRUE(waitForTitle(screen, "S"));
    // The name holds a quote and a closing bracket. Pasted unescaped into the script it would end
    // the call and set the title to x; passed as a value, the whole string becomes the title.
    screen->notifyShareSuccess("Chirpa'); document.title = ('x");
    EXPECT_EQ(screen->mWebView()->pageTitle(), "Chirpa'); document.title = ('x") << "the name is a value, not code";

    screen->shareScreenshot();
    // The picture is taken with a delay: it must still be missing after 0.9 seconds and be there
    // after 1.1.
    RunLoop::main().advance(0.9);
    EXPECT_EQ(screen->lastScreenshot(), nullptr);
    RunLoop::main().advance(0.2);
    ASSERT_NE(screen->lastScreenshot(), nullptr);
    EXPECT_GT(screen->lastScreenshot()->pixelWidth(), 0);
}

// The script text is usable at any time: the built-in fallback at first and after a failed fetch,
// the fetched script once one has arrived.
TEST(CenterUtilTest, KeepsAFetchedScriptAndFallsBackWithoutOne) {
    auto util = New<OVCenterUtil>();
    EXPECT_EQ(util->ajaxRetJs(), OVCenterUtil::kFallbackAjaxJs);
    {
        // A port held closed: one a server just left can be taken by another test's.
        const testsupport::ClosedLoopbackPort closed;
        DeploymentSettings::shared().setString(
            -1, "recordAjaxScriptUrl", "http://127.0.0.1:" + std::to_string(closed.port()) + "/js/center.js");
        util->requestAjaxSetJs();
        // The failure has to arrive while the port is still held closed, so the settling stays
        // inside the block.
        testenv::settle();
    }
    EXPECT_EQ(util->ajaxRetJs(), OVCenterUtil::kFallbackAjaxJs) << "a failure keeps the fallback";

    testsupport::HttpTestServer record;
    record.reply("GET", "/js/center.js", {200, "application/javascript", "var centre = 1;"});
    DeploymentSettings::shared().setString(-1, "recordAjaxScriptUrl", record.url("/js/center.js"));
    util->requestAjaxSetJs();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return util->ajaxRetJs() == "var centre = 1;"; }, 5));
    // There is no fixture here to reload the settings, so the test drops its own overrides.
    DeploymentSettings::shared().reload();
}

// Uses the real screen, so calls from the page go all the way to the shared panels. Those are
// reset first because they are single instances that may hold another test's values.
TEST_F(WebScreensTest, PageSharesOpenTheLinkAndPicturePanelsAsActivityShares) {
    OVShareUtil::resetForTesting();
    OVShareImgUtil::resetForTesting();
    maker.http().reply("GET", "/share", {200, "text/html", "<title>S</title><p>活动</p><script>"
                                                          "Orvyn.share('标题', '描述', 'http://x.test/a');"
                                                          "</script>"});
    auto screen = open<OVPersonalCenterViewController>(maker.url("/share"));
    ASSERT_TRUE(waitForTitle(screen, "S"));
    auto panel = OVShareUtil::sharedInstance();
    // The page's call reaches the panel on its own time, and a loaded title does not prove that it
    // has arrived.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return panel->shareTitle() == "标题"; }, 3));
    EXPECT_EQ(panel->shareContent(), "描述");
    EXPECT_EQ(panel->shareUrl(), "http://x.test/a");
    EXPECT_EQ(panel->shareIdentifierType(), 4);
    EXPECT_EQ(panel->presentedController(), screen);

    screen->mWebView()->evaluateJavaScript("Orvyn.shareScreen()");
    // Just past the screenshot delay, which the share-success test places between 0.9 and 1.1
    // seconds.
    RunLoop::main().advance(1.1);
    auto pictures = OVShareImgUtil::sharedInstance();
    EXPECT_EQ(pictures->shareTitle(), "截图分享");
    EXPECT_EQ(pictures->shareContent(), "活动截图");
    // Compares the pointers, so the panel has to hold the very picture the screen took, not
    // another one.
    EXPECT_EQ(pictures->shareImage(), screen->lastScreenshot());
    EXPECT_EQ(pictures->shareIdentifierType(), 4);
}


// Sets the type and the address before the push, so both are known when the page loads its view.
// The caller lays out the window itself.
Ref<OVPlutvHtmlViewController> pushLivePage(const Ref<UINavigationController>& navigation, const std::string& address) {
    auto page = New<OVPlutvHtmlViewController>();
    page->setPlatType(1);
    page->setUrlStr(address);
    navigation->pushViewController(page, false);
    return page;
}


// Back has two meanings on this page: with web history it goes one page back, and without any it
// empties the web view and leaves the screen.
TEST_F(WebScreensTest, LivePageBackWalksTheWebHistoryThenEmptiesTheViewAndLeaves) {
    maker.http().reply("GET", "/live/a", {200, "text/html", "<title>A</title><a href='/live/b'>to b</a>"});
    maker.http().reply("GET", "/live/b", {200, "text/html", "<title>B</title><p>room</p>"});
    auto page = pushLivePage(navigation, maker.url("/live/a"));
    window->layoutIfNeeded();
    ASSERT_TRUE(waitForTitle(page, "A"));
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems(), std::vector<Ref<UIBarButtonItem>>{page->customBackBarItem()});
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tapText("to b"));
    ASSERT_TRUE(waitForTitle(page, "B"));
    const auto items = page->navigationItem()->leftBarButtonItems();
    // The second page brings a narrow spacer of negative width, the same back item as before and a
    // close item. Back on A, the bar returns to the back item alone.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_DOUBLE_EQ(items[0]->width(), -6.5);
    EXPECT_EQ(items[1], page->customBackBarItem());
    EXPECT_EQ(items[2]->title(), "关闭");

    page->customBackItemClicked();
    ASSERT_TRUE(waitForTitle(page, "A"));
    EXPECT_EQ(navigation->topViewController(), page) << "a step back stays on the page";
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems().size(), 1u);

    // Holds its own reference, so the old web view can still be examined after the page has let it
    // go.
    auto webView = page->mWebView();
    page->customBackItemClicked();
    settle();
    RunLoop::main().advance(1);
    EXPECT_NE(navigation->topViewController(), page);
    EXPECT_EQ(webView->pageURL(), "about:blank") << "nothing of the page keeps running";
    EXPECT_NE(page->mWebView(), webView) << "the emptied web view was let go";
}

// Unlike the back item, close does not step from B to A: it leaves the screen even though there is
// history, and it does not replace the web view.
TEST_F(WebScreensTest, LivePageCloseLeavesAtOnceWhateverTheHistory) {
    maker.http().reply("GET", "/live/a", {200, "text/html", "<title>A</title><a href='/live/b'>to b</a>"});
    maker.http().reply("GET", "/live/b", {200, "text/html", "<title>B</title>"});
    auto page = pushLivePage(navigation, maker.url("/live/a"));
    window->layoutIfNeeded();
    ASSERT_TRUE(waitForTitle(page, "A"));
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tapText("to b"));
    ASSERT_TRUE(waitForTitle(page, "B"));
    auto webView = page->mWebView();
    ASSERT_TRUE(page->closeButtonItem()->press());
    RunLoop::main().advance(1);
    EXPECT_NE(navigation->topViewController(), page);
    EXPECT_EQ(page->mWebView(), webView) << "closing keeps the web view until the page goes";
}

TEST_F(WebScreensTest, LivePageShowsTheActivityIndicatorWhileAPageLoads) {
    // The last argument makes the server hold the answer until release(), which keeps the page
    // loading for as long as the test needs.
    maker.http().reply("GET", "/live/slow", {200, "text/html", "<title>S</title>", true});
    auto app = UIApplication::sharedApplication();
    ASSERT_TRUE(app);
    // Starts from a known state, so a visible indicator later can only have been switched on after
    // this point.
    app->setNetworkActivityIndicatorVisible(false);
    auto page = pushLivePage(navigation, maker.url("/live/slow"));
    window->layoutIfNeeded();
    // A held request shows that loading has really begun; checking sooner could come before the
    // request.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return maker.http().heldCount() == 1; }, 10));
    EXPECT_TRUE(app->isNetworkActivityIndicatorVisible());
    maker.http().release();
    ASSERT_TRUE(waitForTitle(page, "S"));
    EXPECT_FALSE(app->isNetworkActivityIndicatorVisible());
}

// shouldAutorotate is true even in portrait, so it is the orientation mask that decides where the
// page may turn. The player's notifications widen the mask on entering full screen and narrow it
// to portrait again on leaving.
TEST_F(WebScreensTest, LivePageTurnsWithTheDeviceOnlyWhileAVideoIsFullScreen) {
    auto page = pushLivePage(navigation, "");
    window->layoutIfNeeded();
    EXPECT_TRUE(page->shouldAutorotate());
    EXPECT_EQ(page->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
    NSNotificationCenter::defaultCenter().post(MPMoviePlayerWillEnterFullscreenNotification);
    EXPECT_EQ(page->supportedInterfaceOrientations(), 26u);
    NSNotificationCenter::defaultCenter().post(MPMoviePlayerWillExitFullscreenNotification);
    EXPECT_EQ(page->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
}

}  // namespace
