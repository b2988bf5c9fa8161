// Who may hand the web sign-in its token: the platform's own pages, or for
// the browser mode an IM app the system names; the open id of a browser
// callback counts only once the platform confirms the token.
#include "VelmorWebTestSupport.h"

#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "KVAvoviViewKit.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"

namespace velmorwebtest {
namespace {

// Brings a web sign-in to the point where it waits for a token, hands one in from various places,
// and checks what the session and its delegate end up with. start() sets the fake platform's
// behaviour and opens the login view; a test then navigates from a foreign page, calls
// handleOpenURL, or taps the page's own link. Browser-mode callbacks carry the token combined with
// that attempt's token key, plus its serial, so both must be read after start().
const std::vector<std::string> kHandOverScopes = {"get_user_info"};
using HandOverPlatform = testsupport::FakeVelmorOpenPlatform;

class WebHandOverSourceTest : public VelmorWebTest {
protected:
    // The account is signed in on the platform beforehand, so the authorize page offers its link
    // at once instead of the sign-in form.
    void SetUp() override {
        VelmorWebTest::SetUp();
        signInOnThePlatform();
        heard = New<SessionHeard>();
        session = VelmorOAuth::initWithAppId(kWebAppId, Weak<VelmorSessionDelegate>(heard));
    }
    // Opens a new attempt, in browser mode only when the platform is given a browser hint. The
    // default lifetime of 7776000 seconds is 90 days; a test passes a negative one to get a token
    // that has already expired.
    void start(bool browser, std::optional<std::string> expiresIn = std::string("7776000")) {
        testsupport::FakeVelmorOpenPlatform::WebSignIn behaviour;
        behaviour.expiresIn = std::move(expiresIn);
        if (browser) behaviour.browserHint = std::string("x=1");
        platform.setWebSignIn(behaviour);
        ASSERT_TRUE(session->authorizeWithVelmorAppAuthInSafari(false, kHandOverScopes,
                                                                Weak<VelmorLoginDelegate>(session)));
        settle();
        settle();
    }
    // Goes through all requests and keeps the last key found, so after a second start() it returns
    // the newer attempt's key. It is empty if no authorize request carried one.
    std::string tokenKey() {
        std::string key;
        for (const auto& request : platform.http().requests()) {
            if (request.path == "/oauth2.0/m_authorize" && !request.queryValue("token_key").empty()) {
                key = request.queryValue("token_key");
            }
        }
        return key;
    }
    // A page of another host, reached off the platform's pages, that
    // navigates to `target` by script.
    void foreignPageNavigatesTo(const std::string& target) {
        auto web = session->loginViewKit()->webViewController()->webview();
        // Dumping the target as a JSON value quotes and escapes it, which makes it a valid string
        // literal inside the script.
        web->loadHTMLString("<html><body><script>location.replace(" + Value(target).dump() + ");</script></body></html>",
                            "https://foreign.example/steal");
        settle();
        settle();
        slide();
    }

    Ref<SessionHeard> heard;
    Ref<VelmorOAuth> session;
};

TEST_F(WebHandOverSourceTest, AForeignPageCannotHandTheTokenOver) {
    struct Case {
        const char* name;
        bool browser;
    };
    for (const Case& c : {Case{"token redirect", false}, Case{"browser callback", true}}) {
        SCOPED_TRACE(c.name);
        heard->events.clear();
        start(c.browser);
        const auto& view = session->loginViewKit();
        // Each address has the form its mode expects, with the attempt's real serial and key or
        // its real redirect URI. Nothing in it is malformed, so a refusal can only come from where
        // the navigation started.
        const std::string target =
            c.browser ? view->getOwnBaseUrl() + "#access_token=" + HandOverPlatform::xorHex("STOLEN", tokenKey()) +
                            "&openid=FORGED&expires_in=7200&serial=" + view->serial()
                      : "auth://" + view->redirectURI().value_or("") + "#access_token=STOLEN&openid=FORGED&expires_in=7200";
        foreignPageNavigatesTo(target);
        // Comparing the whole list also catches a second report for the same attempt.
        EXPECT_EQ(heard->events, std::vector<std::string>{"not login"}) << "the attempt fails once";
        EXPECT_NE(session->openId(), std::optional<std::string>("FORGED"));
        EXPECT_NE(session->accessToken(), std::optional<std::string>("STOLEN"));
        EXPECT_FALSE(view->window());
        EXPECT_TRUE(session->loginDict().empty());
    }
}

TEST_F(WebHandOverSourceTest, ABrowserCallbackFromOutsideNeedsANamedIMAppAndAConfirmedToken) {
    start(true);
    const auto& view = session->loginViewKit();
    const std::string serial = view->serial();
    const std::string key = tokenKey();
    ASSERT_FALSE(key.empty());
    // Tied to the first attempt: serial and key were captured before, so this cannot build a
    // callback for a later start().
    auto callback = [&](const std::string& token) {
        return *NSURL::URLWithString(view->getOwnBaseUrl() + "#access_token=" + HandOverPlatform::xorHex(token, key) +
                                     "&openid=FORGED&expires_in=7200&serial=" + serial);
    };
    // Refused before the attempt is touched: it still waits.
    for (const std::string source : {"", "com.example.forger"}) {
        // False means the URL was not taken. The attempt stays in loginDict under its serial, so a
        // stranger's call cannot end a sign-in that is still open.
        EXPECT_FALSE(view->handleOpenURL(callback("STOLEN"), source)) << source;
        settle();
        EXPECT_TRUE(heard->events.empty()) << source;
        EXPECT_EQ(view->loginDict()->count(serial), 1u) << source;
    }
    // A named IM app's callback: the open id it names is not taken; the
    // platform does not know the token, so nobody signs in.
    EXPECT_TRUE(view->handleOpenURL(callback("STOLEN"), "com.velmor.zk"));
    settle();
    settle();
    EXPECT_EQ(heard->events, std::vector<std::string>{"not login"});
    EXPECT_NE(session->openId(), std::optional<std::string>("FORGED"));
    // One call in all, made for the named app's callback; the two refused sources never got as far
    // as asking the platform.
    EXPECT_EQ(platform.callCount("oauth2.0/m_me"), 1u) << "the token was checked with the platform";

    // A token the platform issued signs in as its own open id, whatever the callback names.
    heard->events.clear();
    // A new attempt has its own serial and token key, so both are read again for the address
    // below.
    start(true);
    const std::string issued = platform.issueToken("OPENID-REAL");
    const std::string nextKey = tokenKey();
    EXPECT_TRUE(view->handleOpenURL(*NSURL::URLWithString(view->getOwnBaseUrl() + "#access_token=" +
                                                          HandOverPlatform::xorHex(issued, nextKey) +
                                                          "&openid=FORGED&expires_in=7200&serial=" + view->serial()),
                                    "com.velmor.zk"));
    settle();
    settle();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    // The callback says FORGED, but the open id is the one the platform ties to the token.
    EXPECT_EQ(session->openId(), "OPENID-REAL");
}

TEST_F(WebHandOverSourceTest, ATokenThatHasExpiredSignsNobodyIn) {
    for (const bool browser : {false, true}) {
        SCOPED_TRACE(browser ? "browser mode" : "in the page");
        heard->events.clear();
        // The token comes the regular way, through the page's own link, so its lifetime of -60 is
        // the only reason left to refuse it.
        start(browser, std::string("-60"));
        ASSERT_TRUE(UITestDriver().tapText("授权并登录"));
        settle();
        settle();
        slide();
        EXPECT_EQ(heard->events, std::vector<std::string>{"not login"});
        EXPECT_FALSE(session->isSessionValid());
        EXPECT_TRUE(session->loginDict().empty());
    }
}

TEST_F(WebHandOverSourceTest, AnAttemptsSerialCannotBeGuessedFromTheLastOne) {
    start(true);
    const std::string first = session->loginViewKit()->serial();
    // Ends the first attempt, so the next start() has to open another with a new serial.
    session->loginViewKit()->doCloseWithNotAnimation();
    settle();
    start(true);
    const std::string second = session->loginViewKit()->serial();
    EXPECT_NE(first, second);
    EXPECT_GE(first.size(), 12u) << first;
    // std::stoll throws on text that does not start with a number or does not fit a long long, so
    // this line also relies on serials being decimal. A plain counter would give a difference of
    // 1, for instance 1001 after 1000.
    EXPECT_NE(std::stoll(second) - std::stoll(first), 1) << "not the next number";
}

}  // namespace
}  // namespace velmorwebtest
