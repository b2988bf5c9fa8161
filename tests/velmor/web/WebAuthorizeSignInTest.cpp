// Who gets a token from the platform's web pages: the authorize page signs
// the user in first (the sign-in form takes the IM account's password), and
// its "授权并登录" link carries a one-time value of that signed-in page. A
// local process that fetches the confirm address itself, replays a value,
// brings another sign-in's, a changed or a late one, or a wrong password,
// gets no token.
#include "VelmorWebTestSupport.h"

#include <functional>

#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "KVAvoviViewKit.h"
#include "foundation/StringUtil.h"

namespace velmorwebtest {
namespace {

using Platform = testsupport::FakeVelmorOpenPlatform;

class WebAuthorizeSignInTest : public VelmorWebTest {
protected:
    void SetUp() override {
        VelmorWebTest::SetUp();
        platform.setWebPassword(Platform::kAccountUin, kWebPassword);
        heard = New<SessionHeard>();
        session = VelmorOAuth::initWithAppId(kWebAppId, Weak<VelmorSessionDelegate>(heard));
    }
    // The sign-in form posted as its page built it, in the page's own web view.
    void submitSignIn(const std::string& password) {
        auto web = session->loginViewKit()->webViewController()->webview();
        const std::string authorize =
            web->stringByEvaluatingJavaScriptFromString("document.getElementById('authorize').getAttribute('value')");
        ASSERT_FALSE(authorize.empty()) << "the page shows the sign-in form";
        NSURLRequest request(platform.http().url("/oauth2.0/m_login"), "POST");
        request.setValue("application/x-www-form-urlencoded", "Content-Type");
        request.setHTTPBody(signInForm(password, authorize));
        web->loadRequest(request);
        settle();
        settle();
    }
    // The authorize page of the app's sign-in, as any process may fetch it.
    std::string authorizePage(const std::string& cookies, const std::string& redirect = "") {
        const std::string query = "response_type=token&client_id=" + std::string(kWebAppId) + "&redirect_uri=" +
                                  str::percentEncode(redirect.empty() ? "auth://" + platform.authority() : redirect) +
                                  "&scope=get_user_info";
        return fetchPage(NSURLRequest(platform.http().url("/oauth2.0/m_authorize?" + query)), cookies);
    }
    // The address of a page's "授权并登录" link ("" when it has none).
    static std::string confirmLink(const std::string& page) {
        const auto at = page.find("/oauth2.0/m_authorize_confirm?");
        if (at == std::string::npos) return "";
        return str::replace(page.substr(at, page.find('"', at) - at), "&amp;", "&");
    }
    std::string confirm(const std::string& link, const std::string& cookies) {
        return fetchPage(NSURLRequest(platform.http().url(link)), cookies);
    }
    static bool handsAToken(const std::string& page) { return page.find("access_token=") != std::string::npos; }
    // The cookies of a browser signed in as the account (a ticket of its own).
    std::string signedInCookies() {
        return "uin=" + std::string(Platform::kAccountUin) + "; skey=" + platform.issueTicket(Platform::kAccountUin);
    }

    Ref<SessionHeard> heard;
    Ref<VelmorOAuth> session;
};

TEST_F(WebAuthorizeSignInTest, ThePageSignsTheUserInByTheAccountsPasswordFirst) {
    ASSERT_TRUE(session->authorizeWithVelmorAppAuthInSafari(false, {"get_user_info"}, Weak<VelmorLoginDelegate>(session)));
    settle();
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("请先登录帐号")) << driver.dumpTree();
    EXPECT_FALSE(driver.findByText("授权并登录"));
    for (const std::string wrong : {"guessed-password", ""}) {
        submitSignIn(wrong);
        EXPECT_TRUE(driver.findByText("帐号或密码错误")) << wrong;
        EXPECT_FALSE(driver.findByText("授权并登录")) << wrong;
        EXPECT_TRUE(NSHTTPCookieStorage::sharedHTTPCookieStorage().cookiesForHost("127.0.0.1").empty()) << wrong;
    }
    EXPECT_TRUE(heard->events.empty());

    submitSignIn(kWebPassword);
    const auto cookies = NSHTTPCookieStorage::sharedHTTPCookieStorage().cookiesForHost("127.0.0.1");
    ASSERT_EQ(cookies.size(), 2u) << "the sign-in's uin and skey";
    for (const auto& cookie : cookies) EXPECT_TRUE(cookie.HTTPOnly && cookie.secure) << cookie.name;
    ASSERT_TRUE(driver.tapText("授权并登录")) << driver.dumpTree();
    settle();
    settle();
    slide();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    ASSERT_TRUE(session->getUserInfo());
    settle();
    EXPECT_EQ(heard->events.back(), "user info 0") << "the token is one the platform issued";
}

TEST_F(WebAuthorizeSignInTest, AWrongPasswordSignsNobodyIn) {
    auto post = [&](const std::string& password) {
        NSURLRequest request(platform.http().url("/oauth2.0/m_login"), "POST");
        request.setHTTPBody(signInForm(password, "response_type=token&client_id=" + std::string(kWebAppId) +
                                                     "&redirect_uri=" + str::percentEncode("auth://x")));
        return fetchPage(std::move(request), std::string());
    };
    for (const std::string& wrong : {std::string("guessed-password"), std::string(kWebPassword) + " ", std::string()}) {
        const std::string page = post(wrong);
        EXPECT_NE(page.find("帐号或密码错误"), std::string::npos) << wrong;
        EXPECT_EQ(confirmLink(page), "") << wrong;
    }
    EXPECT_TRUE(NSHTTPCookieStorage::sharedHTTPCookieStorage().cookies().empty());
    EXPECT_NE(confirmLink(post(kWebPassword)), "");
    // Nobody is signed in by a page that did not sign in.
    EXPECT_NE(authorizePage("").find("请先登录帐号"), std::string::npos);
}

TEST_F(WebAuthorizeSignInTest, TheConfirmAddressHandsATokenOnlyOnceToItsOwnSignedInPage) {
    const std::string own = signedInCookies();
    const std::string other = signedInCookies();
    // Without a sign-in the page has no link at all.
    EXPECT_EQ(confirmLink(authorizePage("")), "");
    struct Case {
        const char* what;
        std::function<std::string(const std::string& link)> address;
        std::string cookies;
        double late;
        bool token;
    };
    const auto same = [](const std::string& link) { return link; };
    const auto bare = [](const std::string& link) { return link.substr(0, link.find("&consent=")); };
    const auto madeUp = [bare](const std::string& link) { return bare(link) + "&consent=" + std::string(32, '0'); };
    const auto otherRedirect = [](const std::string& link) {
        return str::replace(link, "redirect_uri=", "redirect_uri=" + str::percentEncode("velmor" + std::string(kWebAppId) + "://x") + "&x=");
    };
    const std::vector<Case> cases{
        {"a bare confirm address, without cookies", bare, "", 0, false},
        {"a bare confirm address, signed in", bare, own, 0, false},
        {"a made-up value", madeUp, own, 0, false},
        {"the value without the page's cookies", same, "", 0, false},
        {"the value with another sign-in's cookies", same, other, 0, false},
        {"the value for another redirect address", otherRedirect, own, 0, false},
        {"the value after its time", same, own, testsupport::FakeVelmorWebConsents::kLifetime, false},
        {"the value of its own page in time", same, own, testsupport::FakeVelmorWebConsents::kLifetime - 1, true},
    };
    for (const auto& c : cases) {
        const std::string link = confirmLink(authorizePage(own));
        ASSERT_NE(link, "") << c.what;
        wait(c.late);
        EXPECT_EQ(handsAToken(confirm(c.address(link), c.cookies)), c.token) << c.what;
    }
    // Used once: the same address again, by anyone, gives nothing.
    const std::string link = confirmLink(authorizePage(own));
    ASSERT_TRUE(handsAToken(confirm(link, own)));
    for (const std::string& cookies : {own, other, std::string()}) EXPECT_FALSE(handsAToken(confirm(link, cookies)));
    // A value tried with the wrong cookies is spent as well.
    const std::string tried = confirmLink(authorizePage(own));
    EXPECT_FALSE(handsAToken(confirm(tried, other)));
    EXPECT_FALSE(handsAToken(confirm(tried, own)));
}

// The redirect address goes into the confirm page's script: a request's own
// "</script>" must not end that script and start one of its choosing beside
// the issued token.
TEST_F(WebAuthorizeSignInTest, AHostileRedirectAddressStaysTextInsideTheConfirmPagesScript) {
    const std::string own = signedInCookies();
    for (const std::string& redirect : {std::string("auth://x</script><script>document.title='taken'</script>"),
                                       std::string("auth://x</SCRIPT ><script>alert(1)//"),
                                       std::string("auth://x<!--<script>"),
                                       std::string("auth://x\xe2\x80\xa8\xe2\x80\xa9&amp;")}) {
        const std::string link = confirmLink(authorizePage(own, redirect));
        ASSERT_NE(link, "") << redirect;
        const std::string page = confirm(link, own);
        ASSERT_TRUE(handsAToken(page)) << redirect;
        const auto script = page.find("<script>");
        ASSERT_NE(script, std::string::npos);
        const std::string inside = page.substr(script + 8, page.find("</script>", script) - script - 8);
        EXPECT_EQ(inside.find_first_of("<>&"), std::string::npos) << page;
        EXPECT_EQ(inside.find("\xe2\x80\xa8"), std::string::npos) << page;
        EXPECT_EQ(inside.find("\xe2\x80\xa9"), std::string::npos) << page;
        EXPECT_EQ(str::lowercase(page).find("<script", script + 1), std::string::npos) << "one script only: " << page;
    }
}

}  // namespace
}  // namespace velmorwebtest
