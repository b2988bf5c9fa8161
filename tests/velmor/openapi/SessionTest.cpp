// The IM session object: app ids, validity, logout, the local token, the
// union id, the dialog sign-in and the request shortcuts and text tools
// (the web sign-in's open-id lookup: tests/velmor/web).
#include "OpenApiTestSupport.h"
#include "Common/Tools/KwApiTool.h"
#include "OpenApi/VelmorRequest.h"
#include "core/Log.h"
#include "network/settings/DeploymentSettings.h"

namespace velmoropenapitest {
namespace {

class SessionTest : public OpenApiTest {};

TEST_F(SessionTest, AppIdsOfTenDigitsAtMost) {
    struct Case {
        const char* given;
        const char* appId;  // "" for an inert session
    };
    // The id is read as a number, so an empty text becomes 0 and leading zeros vanish. Eleven
    // digits or a letter make the session inert, and such a session also drops the delegate it was
    // given.
    for (const Case& c : {Case{"1105230467", "1105230467"}, Case{"11052304671", ""}, Case{"11052a0467", ""},
                          Case{"", "0"}, Case{"0042", "42"}}) {
        auto made = VelmorOAuth::initWithAppId(c.given, Weak<VelmorSessionDelegate>(heard));
        EXPECT_EQ(made->appId(), c.appId) << c.given;
        EXPECT_EQ(made->sessionDelegate() != nullptr, std::string(c.appId) != "") << c.given;
    }
}

TEST_F(SessionTest, ValidityByExpiryOrTicketPair) {
    EXPECT_FALSE(session->isSessionValid());
    session->setAccessToken(std::string("T"));
    // The expiry must lie strictly in the future: now is too late, one second from now is enough.
    // A token with a good date still says nothing about the open id, which is checked apart.
    session->setExpirationDate(NSDate::now());
    EXPECT_FALSE(session->isSessionValid()) << "expiring now is expired";
    session->setExpirationDate(NSDate(NSDate::now().timeIntervalSince1970() + 1));
    EXPECT_TRUE(session->isSessionValid());
    EXPECT_FALSE(session->isOpenIdValid());

    // A new session, so that the token set above cannot count. The uin and skey together make both
    // checks pass without a token, an open id or a date.
    auto ticketOnly = VelmorOAuth::initWithAppId(kAppId, {});
    ticketOnly->setUin(std::string("20250001"));
    ticketOnly->setSkey(std::string("@k"));
    EXPECT_TRUE(ticketOnly->isSessionValid());
    EXPECT_TRUE(ticketOnly->isOpenIdValid());
}

TEST_F(SessionTest, LogoutForgetsTheTokenAndTellsTheDelegateOrTheFallback) {
    signIn();
    session->logout();
    EXPECT_FALSE(session->accessToken());
    EXPECT_FALSE(session->openId());
    EXPECT_FALSE(session->isSessionValid());
    EXPECT_EQ(heard->events, std::vector<std::string>{"logout"});

    auto fallback = New<Heard>();
    auto alone = VelmorOAuth::initWithAppId(kAppId, {});
    // The fallback is used because this session has no delegate of its own. It is passed as a weak
    // reference, so the local variable has to keep it alive.
    alone->logout(Weak<VelmorSessionDelegate>(fallback));
    EXPECT_EQ(fallback->events, std::vector<std::string>{"logout"});
}

TEST_F(SessionTest, TheLocalTokenDigestsSaltTokenAppOpenIdAndTag) {
    const auto& settings = DeploymentSettings::shared();
    const std::string salt = settings.string("imTokenSalt");
    const std::string tag = settings.string("imTokenTag");
    // The lengths are checked first because empty settings would go into both sides of the
    // comparisons below and the digests would still agree.
    ASSERT_EQ(salt.size(), 25u);
    ASSERT_EQ(tag.size(), 8u);
    // A token or open id that is not set enters the digest as the text "(null)", not as nothing.
    // Both percent signs belong to the digested text.
    EXPECT_EQ(session->localEncrytedToken(), KwApiTool::md5(salt + "%%(null)" + kAppId + "(null)" + tag));
    session->setAccessToken(std::string("TK"));
    session->setOpenId(std::string("OP"));
    EXPECT_EQ(session->localEncrytedToken(), KwApiTool::md5(salt + "%%TK" + kAppId + "OP" + tag));
    EXPECT_EQ(session->localEncrytedToken().size(), 32u);
}

TEST_F(SessionTest, TheUnionIdWrappedOrBareAndNothingWithoutOne) {
    EXPECT_FALSE(session->RequestUnionId()) << "no token";
    signIn();
    ASSERT_TRUE(session->RequestUnionId());
    settle();
    EXPECT_EQ(session->unionid(), std::string("UNION-") + kOpenId);
    EXPECT_EQ(heard->events, std::vector<std::string>{"union id"});
    EXPECT_EQ(platform.lastParams("oauth2.0/me").at("unionid"), "1");

    // Replaces the fake's own answer with plain JSON, without a callback around it.
    platform.http().reply("GET", "/oauth2.0/me", {200, "application/json", R"({"unionid":"U-BARE"})"});
    ASSERT_TRUE(session->RequestUnionId());
    settle();
    EXPECT_EQ(session->unionid(), "U-BARE");

    // An answer without a union id leaves the earlier one in place and tells the delegate nothing,
    // so the events stay at the two from before. The finished request still leaves the list.
    platform.http().reply("GET", "/oauth2.0/me", {200, "application/json", R"({"openid":"x"})"});
    ASSERT_TRUE(session->RequestUnionId());
    settle();
    EXPECT_EQ(session->unionid(), "U-BARE");
    EXPECT_EQ(heard->events.size(), 2u);
    EXPECT_TRUE(session->apiRequests().empty());
}

TEST_F(SessionTest, ADialogSignInLooksUpItsOpenIdAndAFailedLookupIsTold) {
    // The token comes from the platform, which therefore can name its open id; the sign-in is
    // reported only after that lookup.
    session->velmorDialogLogin(platform.issueToken(kOpenId), NSDate(NSDate::now().timeIntervalSince1970() + 60));
    settle();
    EXPECT_EQ(session->openId(), kOpenId);
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});

    heard->events.clear();
    session->velmorDialogLogin("never-issued", NSDate(NSDate::now().timeIntervalSince1970() + 60));
    settle();
    EXPECT_EQ(heard->events, std::vector<std::string>{"not login"}) << "a token without an open id signs nobody in";

    heard->events.clear();
    // The failing HTTP status makes the difference here: the lookup itself fails, and the delegate
    // hears of a failed update instead of a refused sign-in.
    platform.http().reply("GET", "/oauth2.0/m_me", {502, "application/json", R"({"error_code":100016})"});
    session->velmorDialogLogin("never-issued", NSDate(NSDate::now().timeIntervalSince1970() + 60));
    settle();
    EXPECT_EQ(heard->events, std::vector<std::string>{"failed update 1"});
}

TEST_F(SessionTest, ShortcutsAddTheCredentialsAndNeedAMethodName) {
    signIn();
    platform.http().reply("GET", "/user/custom_call", {200, "application/json", R"({"ret":0})"});
    // Without a "method" entry there is no path to call, so no request is made.
    EXPECT_FALSE(session->requestWithParams({{"a", std::string("1")}}, {}));
    auto request = session->requestWithParams({{"method", std::string("user/custom_call")}, {"a", std::string("1")}}, {});
    ASSERT_TRUE(request);
    EXPECT_EQ(session->request(), request);
    settle();
    const auto sent = platform.http().lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, "/user/custom_call");
    // The method name became the path and is taken out of the query, while the caller's other
    // parameters stay beside the added credentials.
    EXPECT_EQ(sent->queryValue("method"), "");
    EXPECT_EQ(sent->queryValue("a"), "1");
    EXPECT_EQ(sent->queryValue("format"), "json");
    EXPECT_EQ(sent->queryValue("oauth_consumer_key"), kAppId);
    EXPECT_EQ(sent->queryValue("openid"), kOpenId);
    EXPECT_FALSE(sent->queryValue("access_token").empty());
}

TEST_F(SessionTest, TextTools) {
    // A piece without an equals sign is dropped, and an empty value is kept. Percent escapes are
    // decoded, but a plus sign stays a plus and does not turn into a space.
    const auto params = VelmorOAuth::parseURLParams("a=1&bare&c=%E6%98%9F+x&d=");
    EXPECT_EQ(params, (std::map<std::string, std::string>{{"a", "1"}, {"c", "星+x"}, {"d", ""}}));
    // The escaped ampersand is left as it is, while the other escapes become their characters. The
    // input ends in a backslash and the letter n, two characters that turn into one line break.
    EXPECT_EQ(VelmorOAuth::stringByKWOSDKReplacingHtmlEscapes(std::string("&lt;b&gt; &amp; &quot;&#39;&#92;\\n")),
              std::string("<b> &amp; \"'\\\n"));
    EXPECT_FALSE(VelmorOAuth::stringByKWOSDKReplacingHtmlEscapes(std::nullopt));
    EXPECT_EQ(VelmorOAuth::unwrapJsonp("callback( {\"a\":1} );"), "{\"a\":1}");
    // An opened but never closed callback yields an empty text; text without a callback passes
    // through unchanged.
    EXPECT_EQ(VelmorOAuth::unwrapJsonp("callback("), "");
    EXPECT_EQ(VelmorOAuth::unwrapJsonp("{\"a\":1}"), "{\"a\":1}");
}

}  // namespace
}  // namespace velmoropenapitest

namespace velmoropenapitest {
namespace {

TEST_F(SessionTest, LogsOfEveryFlowHoldNoTokenOpenIdOrUnionId) {
    const LogLevel before = Log::level();
    // Debug level lets the most detailed messages into the captured text. The former level is put
    // back before the first ASSERT, so a failed check there cannot leave it changed for later
    // tests.
    Log::setLevel(LogLevel::Debug);
    testing::internal::CaptureStderr();
    signIn();
    const std::string token = *session->accessToken();
    session->RequestUnionId();
    session->getUserInfo();
    // Makes one call end in a refusal, so that what is logged on errors is searched too.
    platform.denyPermission("user/get_vip_info");
    session->getVipInfo();
    session->getOpenId("9001");
    session->velmorDialogLogin(token, NSDate(NSDate::now().timeIntervalSince1970() + 60));
    settle();  // a second shortcut replaces the first's request
    session->velmorDialogLogin("never-issued", NSDate(NSDate::now().timeIntervalSince1970() + 60));
    settle();
    const std::string logged = testing::internal::GetCapturedStderr();
    Log::setLevel(before);
    // Without this count, flows that did not run would leave nothing to find and the search below
    // would pass for no reason.
    ASSERT_EQ(heard->events.size(), 5u) << "every flow ran";
    for (const std::string& secret : {token, std::string(kOpenId), std::string("UNION-") + kOpenId,
                                      std::string("never-issued")}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
}  // namespace velmoropenapitest
