// The login wrapper: how it drives the login library, the open-id request
// against a loopback server, its notifications and its delegate.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSURL.h"
#include "login/ZKLogin.h"
#include "login/ZKLoginDelegate.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"

using namespace hosttest;

namespace {

const std::string kBitmap = std::to_string(ZKLogin::kSigBitmap);
const std::string kAppId = std::to_string(kLoginAppId);

// Writes each call down as one line of text, so that a test can compare content and order at once.
// A missing info object is logged as "null", apart from one that is merely incomplete.
struct DelegateLog : ZKLoginDelegate {
    std::vector<std::string> events;
    Ref<XloginErrInfo> lastError;
    void onLoginSuccess(const Ref<XloginUserInfo>& info) override {
        events.push_back("success " + (info ? info->sNickName : std::string("null")));
    }
    void onLoginFailed(const Ref<XloginErrInfo>& info) override {
        lastError = info;
        events.push_back(info ? "failed" : "failed null");
    }
    void showPicture(const Bytes& data, const std::string& wording) override {
        events.push_back("picture " + toString(data) + " " + wording);
    }
};

// Every post of a notification name: its object's value, or "nil".
struct NotificationLog {
    // The handler captures this and the centre keeps it, so the destructor has to remove the
    // observer; a later post would otherwise reach a dead object.
    explicit NotificationLog(const std::string& name) {
        NSNotificationCenter::defaultCenter().addObserver(this, name, [this](const NSNotification& note) {
            // The cast gives null for a missing object and also for one that is not a ValueObject,
            // so both are logged as "nil".
            auto object = std::dynamic_pointer_cast<ValueObject>(note.object());
            posts.push_back(object ? object->value.dump() : "nil");
        });
    }
    ~NotificationLog() { NSNotificationCenter::defaultCenter().removeObserver(this); }
    std::vector<std::string> posts;
};

class ZKLoginTest : public ::testing::Test {
protected:
    // The settings and the recording library are put in place before the wrapper is asked for, and
    // so before it can create its library.
    void SetUp() override {
        useHostSettings();
        sdkHandle = useRecordingSdk();
        login = ZKLogin::sharedZKLogin();
        delegate = std::make_shared<DelegateLog>();
        login->setLoginDelegate(delegate);
    }
    // Creates the library if there is none yet, so calling this changes the state. Tests that
    // expect no library ask login->loginSdk() instead.
    RecordingLoginSdk& sdk() {
        login->createLoginSdk();
        return **sdkHandle;
    }
    // The arguments of the latest login call, or an empty list if the library was never asked.
    std::vector<std::string> loginCall() {
        auto calls = sdk().callsNamed("login");
        return calls.empty() ? std::vector<std::string>{} : calls.back().args;
    }
    // Routes the open-id service to the loopback server.
    void useOpenIdServer() {
        // The host is set once under -1 and holds for environments 0 to 3, while the scheme is set
        // for each of them. The port is known only once the server runs.
        DeploymentSettings::shared().setString(-1, "gameAppsWebHost", "127.0.0.1:" + std::to_string(server.port()));
        // The loopback server speaks plain HTTP.
        for (int env = 0; env <= 3; ++env) DeploymentSettings::shared().setString(env, "gameAppsWebScheme", "http");
    }
    void waitForOpenId() {
        // ASSERT_TRUE leaves only this helper, not the test. It keeps a missing operation from
        // being dereferenced in the wait below.
        ASSERT_TRUE(login->openIdOperation());
        testenv::waitFor([&] { return login->openIdOperation()->isFinished(); });
    }
    // Makes the library's success callback by hand, so no login has to be running. Without faceUrl
    // the posted dictionary has an empty "url".
    void succeed(std::uint32_t uin, std::vector<Ref<MemSig>> sigs, std::optional<std::string> faceUrl = std::nullopt) {
        login->loginSuccessSig_v2(std::to_string(uin), sigs, New<XloginUserInfo>(uin, "Nick", faceUrl), 0);
    }

    // A shared slot rather than the library itself, because the library is created only later, by
    // createLoginSdk.
    std::shared_ptr<Ref<RecordingLoginSdk>> sdkHandle;
    Ref<ZKLogin> login;
    // The test's only strong reference; the wrapper does not keep the delegate alive, so resetting
    // this ends it.
    std::shared_ptr<DelegateLog> delegate;
    testsupport::HttpTestServer server;
};

TEST_F(ZKLoginTest, SharedInstanceIsOneAndLibraryIsSetUpOnce) {
    EXPECT_EQ(ZKLogin::sharedZKLogin(), login);
    EXPECT_FALSE(login->loginSdk());
    EXPECT_TRUE(login->createLoginSdk());
    EXPECT_TRUE(login->createLoginSdk());
    ASSERT_TRUE(*sdkHandle);
    EXPECT_EQ((*sdkHandle)->version(), "1.0.0.0");
    // Still two calls after createLoginSdk has run more than once: the set-up belongs to the
    // creation, not to each request for the library.
    ASSERT_EQ(sdk().calls.size(), 2u);
    EXPECT_EQ(sdk().calls[0].args, std::vector<std::string>{"5"});
    EXPECT_EQ(sdk().calls[1].args, std::vector<std::string>{"4"});
}

TEST_F(ZKLoginTest, PasswordLoginsPickFlagAndPassword) {
    struct Case {
        const char* name;
        std::string password;
        bool remembered;
        std::vector<Ref<MemSig>> stored;
        std::int32_t libraryResult;
        bool started;
        std::vector<std::string> expectedLogin;  // empty: no login call
        bool clearsData;
    };
    // A typed password goes as text with flag 1, and so does an empty one when nothing is
    // remembered. With a remembered signature and an empty password, the bytes of the first stored
    // signature go with flag 7. If nothing is stored after all, the library is not asked, the
    // account's data is cleared and login returns false.
    const std::vector<Case> cases = {
        {"typed password", "secret", false, {}, 0, true, {"10001", kAppId, kBitmap, "text:secret", "1", "delegate"}, false},
        {"empty password, nothing remembered", "", false, {}, 0, true, {"10001", kAppId, kBitmap, "text:", "1", "delegate"}, false},
        {"remembered signature", "", true, {sig("A1", toBytes("first")), sig("TGT", toBytes("second"))}, 0, true,
         {"10001", kAppId, kBitmap, "bytes:first", "7", "delegate"}, false},
        {"remembered but nothing stored", "", true, {}, 0, false, {}, true},
        {"library refuses", "secret", false, {}, 16, false, {"10001", kAppId, kBitmap, "text:secret", "1", "delegate"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new wrapper and a new recording library, so the call lists hold that
        // row's calls only.
        ZKLogin::resetForTesting();
        login = ZKLogin::sharedZKLogin();
        login->createLoginSdk();
        sdk().passwordSig = c.remembered;
        sdk().storedSigs = c.stored;
        sdk().loginResult = c.libraryResult;
        EXPECT_EQ(login->login("10001", c.password), c.started);
        EXPECT_EQ(loginCall(), c.expectedLogin);
        EXPECT_EQ(sdk().callsNamed("clearUserLoginData").size(), c.clearsData ? 1u : 0u);
        // This follows whether the library was asked, not what it answered: in the "library
        // refuses" row login returns false while isLogining still gives "10001".
        EXPECT_EQ(login->isLogining(), c.expectedLogin.empty() ? std::nullopt : std::optional<std::string>("10001"));
    }
}

TEST_F(ZKLoginTest, NewLoginResetsAndCancelsTheRunningOne) {
    login->login("10001", "a");
    login->setUserInfo(New<XloginUserInfo>(1, "x"));
    login->login("10002", "b");
    // One reset for two logins: the first finds nothing running, the second drops the first along
    // with its user info.
    EXPECT_EQ(sdk().callsNamed("resetLoginProcess").size(), 1u);
    EXPECT_FALSE(login->userInfo());
    EXPECT_EQ(login->isLogining(), "10002");
}

TEST_F(ZKLoginTest, CancelWithoutLibraryDoesNothing) {
    login->cancel();
    // Cancelling must not create a library just to have something to cancel.
    EXPECT_FALSE(login->loginSdk());
}

TEST_F(ZKLoginTest, HexTextOfBytes) {
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff, 0x10};
    auto hex = login->convertByteArrayToHexArray(bytes, 5);
    ASSERT_TRUE(hex);
    // Two lower-case digits for each byte, with the leading zero kept: 0x0f gives "0f", and 5
    // bytes give a length of 10.
    EXPECT_EQ(login->convertLen(), 10);
    // The length is given explicitly, so the check does not rely on a terminating zero after the
    // digits.
    EXPECT_EQ(std::string(hex.get(), 10), "000fa5ff10");
    EXPECT_FALSE(login->convertByteArrayToHexArray(nullptr, 3));
}

TEST_F(ZKLoginTest, SuccessAsksOpenIdWithLastTgtAndPostsSignInDictionary) {
    useOpenIdServer();
    // The "body" field is itself JSON text inside the JSON reply, so the reply is parsed twice. It
    // is accepted here although it is labelled text/html.
    server.reply("POST", ZKLogin::kOpenIdPath, {200, "text/html", R"({"body":"{\"openId\":\"OPEN-7\"}"})"});
    NotificationLog posted(LoginNotification);
    login->createLoginSdk();
    sdk().lastUser = "3000000000";
    login->login("3000000000", "pw");
    // Of the two TGTs the last one counts: its bytes ab cd reach the server as the hex text
    // "abcd", not the "0102" of the first.
    succeed(3000000000u, {sig("TGT", {0x01, 0x02}), sig("ST", {0x09}), sig("TGT", {0xab, 0xcd})});

    // The delegate hears of the success at once, the dictionary comes later.
    EXPECT_EQ(delegate->events, std::vector<std::string>{"success Nick"});
    EXPECT_FALSE(login->isLogining());
    EXPECT_EQ(login->lastLoginedUserCount(), "3000000000");
    EXPECT_TRUE(posted.posts.empty());
    waitForOpenId();

    auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(Value::parse(request->body), (Value{{"uin", "3000000000"}, {"appId", kOpenAppId}, {"sig", "abcd"}}));
    EXPECT_EQ(posted.posts, std::vector<std::string>{R"({"openid":"OPEN-7","nickname":"Nick","url":""})"});
}

TEST_F(ZKLoginTest, OpenIdRepliesThatPostNothing) {
    struct Case {
        const char* name;
        testsupport::CannedReply reply;
        std::vector<std::string> expected;
    };
    // The first two rows do post: a number becomes text, and a missing openId becomes an empty
    // string. The other rows post nothing, whether a layer of the reply has the wrong shape, does
    // not parse, or comes with status 500 around a well-formed body.
    const std::vector<Case> cases = {
        {"number open id", {200, "application/json", R"({"body":"{\"openId\":12345}"})"},
         {R"({"openid":"12345","nickname":"Nick","url":"http://a/1.png"})"}},
        {"no open id", {200, "text/json", R"({"body":"{\"other\":1}"})"},
         {R"({"openid":"","nickname":"Nick","url":"http://a/1.png"})"}},
        {"body missing", {200, "application/json", R"({"code":0})"}, {}},
        {"body not a text", {200, "application/json", R"({"body":{"openId":"x"}})"}, {}},
        {"body not JSON", {200, "application/json", R"({"body":"openId=x"})"}, {}},
        {"body an array", {200, "application/json", R"({"body":"[1,2]"})"}, {}},
        {"reply an array", {200, "application/json", R"([{"body":"{}"}])"}, {}},
        {"malformed reply", {200, "application/json", R"({"body":)"}, {}},
        {"server error", {500, "application/json", R"({"body":"{\"openId\":\"x\"}"})"}, {}},
    };
    useOpenIdServer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("POST", ZKLogin::kOpenIdPath, c.reply);
        // Declared inside the loop, so the observer goes away with its row and does not collect
        // the posts of later ones.
        NotificationLog posted(LoginNotification);
        succeed(7, {sig("TGT")}, "http://a/1.png");
        waitForOpenId();
        EXPECT_EQ(posted.posts, c.expected);
    }
}

TEST_F(ZKLoginTest, OpenIdReplyAfterSignOutIsDropped) {
    useOpenIdServer();
    server.reply("POST", ZKLogin::kOpenIdPath, {200, "application/json", R"({"body":"{\"openId\":\"x\"}"})"});
    NotificationLog posted(LoginNotification);
    succeed(7, {sig("TGT")});
    // The sign-out comes while the request is still under way. The server does receive it, as the
    // count of 1 shows, but its answer no longer belongs to a signed-in user and is not posted.
    login->logout();
    waitForOpenId();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(posted.posts.empty());
}

TEST_F(ZKLoginTest, OpenIdRequestUsesTheSchemeOfTheEnvironment) {
    DeploymentSettings::shared().setString(-1, "gameAppsWebHost", "apps.example.test:8443");
    const std::string path = ZKLogin::kOpenIdPath;
    struct Case {
        int envType;
        std::string url;
    };
    // Only the host is set here, so the scheme comes from the defaults: http for environments 0
    // and 1, https for 2 and 3.
    const Case cases[] = {
        {0, "http://apps.example.test:8443" + path},
        {1, "http://apps.example.test:8443" + path},
        {2, "https://apps.example.test:8443" + path},
        {3, "https://apps.example.test:8443" + path},
    };
    for (const auto& c : cases) {
        OVAppConstant::sharedInstance().setEnvType(c.envType);
        EXPECT_EQ(ZKLogin::openIdURL(), c.url) << c.envType;
    }
    OVAppConstant::sharedInstance().reset();
    EXPECT_EQ(ZKLogin::openIdURL(), "https://apps.example.test:8443" + path) << "before any environment is chosen";
}

TEST_F(ZKLoginTest, OpenIdTicketIsSentWithTheConfiguredScheme) {
    useOpenIdServer();
    server.reply("POST", ZKLogin::kOpenIdPath, {200, "application/json", R"({"body":"{\"openId\":\"x\"}"})"});
    succeed(7, {sig("TGT")});
    waitForOpenId();
    ASSERT_EQ(server.requestCount(), 1u) << "http configured: the plain loopback server gets the ticket";

    // With https configured the same plain server never sees the ticket: the
    // request starts a TLS handshake that it cannot answer.
    DeploymentSettings::shared().setString(3, "gameAppsWebScheme", "https");
    succeed(7, {sig("TGT")});
    waitForOpenId();
    EXPECT_EQ(server.requestCount(), 1u);
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(login->openIdOperation()->request().URLString().rfind("https://", 0), 0u);
}

TEST_F(ZKLoginTest, OpenIdTransportFailurePostsNothing) {
    DeploymentSettings::shared().setString(-1, "gameAppsWebHost", "127.0.0.1:1");
    NotificationLog posted(LoginNotification);
    succeed(7, {sig("TGT")});
    // A failed connection also counts as finished, so the wait ends even though no reply came.
    waitForOpenId();
    EXPECT_TRUE(posted.posts.empty());
}

TEST_F(ZKLoginTest, SuccessWithoutTgtFailsWithoutObject) {
    useOpenIdServer();
    NotificationLog failed(LoginFailNotification);
    login->login("5", "pw");
    // Without a TGT there is nothing to ask the open id with, so this success is handled as a
    // failure. It is posted at once and without an object, the delegate is not told, and the login
    // is over.
    succeed(5, {sig("ST"), sig("A2")});
    EXPECT_EQ(failed.posts, std::vector<std::string>{"nil"});
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_FALSE(login->openIdOperation());
    EXPECT_FALSE(login->isLogining());
}

TEST_F(ZKLoginTest, FailureIsPostedLaterOnTheMainQueue) {
    struct Case {
        const char* name;
        Ref<XloginErrInfo> info;
        std::string expected;
        std::string delegateEvent;
    };
    // The dictionary carries the message of the error info. A missing info gives the fallback
    // text, while an info without a message gives an empty dictionary.
    const std::vector<Case> cases = {
        {"message", New<XloginErrInfo>(1, "t", std::string("密码错误")), R"({"errorMsg":"密码错误"})", "failed"},
        {"no error info", nullptr, R"({"errorMsg":"登录失败"})", "failed null"},
        {"no message", New<XloginErrInfo>(1, "t", std::nullopt), "{}", "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->events.clear();
        NotificationLog failed(LoginFailNotification);
        login->login("5", "pw");
        login->loginFailed_v2("5", 3, c.info, 0);
        // Until the run loop turns, nothing is posted and the login still counts as running. Code
        // that reads isLogining inside the library's callback therefore sees the old state.
        EXPECT_TRUE(failed.posts.empty());
        EXPECT_TRUE(login->isLogining());
        RunLoop::main().runDue();
        EXPECT_EQ(failed.posts, std::vector<std::string>{c.expected});
        EXPECT_FALSE(login->isLogining());
        EXPECT_EQ(delegate->events, std::vector<std::string>{c.delegateEvent});
        EXPECT_EQ(delegate->lastError, c.info);
    }
}

TEST_F(ZKLoginTest, PictureStepsGoThroughTheWrapper) {
    login->changePicture();
    // An empty code is passed on to the library as it is, so both calls are recorded.
    login->checkPicture("");
    login->checkPicture("ab12");
    ASSERT_EQ(sdk().callsNamed("checkPicture").size(), 2u);
    EXPECT_EQ(sdk().callsNamed("checkPicture")[0].args, std::vector<std::string>{""});
    EXPECT_EQ(sdk().callsNamed("checkPicture")[1].args, std::vector<std::string>{"ab12"});
    EXPECT_EQ(sdk().callsNamed("refreshPicture").size(), 1u);
    login->showPicture_v2("5", toBytes("png"), "请输入", 0);
    EXPECT_EQ(delegate->events, std::vector<std::string>{"picture png 请输入"});
}

TEST_F(ZKLoginTest, ReleasedDelegateIsNeverCalled) {
    delegate.reset();
    EXPECT_FALSE(login->loginDelegate());
    login->showPicture_v2("5", toBytes("png"), "", 0);
    // With the delegate gone the failure must still end the login, so the state cannot depend on
    // someone listening.
    login->loginFailed_v2("5", 3, nullptr, 0);
    RunLoop::main().runDue();
    EXPECT_FALSE(login->isLogining());
}

TEST_F(ZKLoginTest, QuickLoginRequestAndReplies) {
    login->createLoginSdk();
    sdk().quickLoginPossible = true;
    EXPECT_TRUE(login->canQuickLogin());
    EXPECT_EQ(sdk().callsNamed("canQuickLogin")[0].args, std::vector<std::string>{"helper"});
    EXPECT_TRUE(login->quickLogin());
    EXPECT_EQ(sdk().callsNamed("quickLogin")[0].args, (std::vector<std::string>{kAppId, "1", "helper"}));

    struct Case {
        const char* name;
        std::int32_t result;
        std::int32_t action;
        std::int32_t exchangeResult;
        std::vector<std::string> delegateEvents;
        std::size_t exchanges;
    };
    // Only result 0 together with action 1 leads to an exchange for the returned uin. A cancelled
    // or unreadable reply, or an exchange that the library refuses, reaches the delegate as a
    // failure without error info.
    const std::vector<Case> cases = {
        {"granted", 0, 1, 0, {}, 1},
        {"cancelled by the user", 0, 2, 0, {"failed null"}, 0},
        {"unreadable", 17, 0, 0, {"failed null"}, 0},
        {"exchange refused", 0, 1, 5, {"failed null"}, 1},
    };
    const auto url = NSURL::URLWithString("helper://qlogin;action=1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk().calls.clear();
        delegate->events.clear();
        sdk().quickResult = c.result;
        sdk().quickAction = c.action;
        // Above the signed 32-bit range, so the account text "4000000001" below also shows that
        // the number was not turned negative.
        sdk().quickUin = 4000000001ull;
        sdk().exchangeResult = c.exchangeResult;
        // Ends the login that the "granted" row leaves running, which would otherwise upset the
        // isLogining check of the rows after it.
        login->reset();
        login->resolveQuickLoginResult(*url);
        EXPECT_EQ(delegate->events, c.delegateEvents);
        auto exchanges = sdk().callsNamed("exchange");
        ASSERT_EQ(exchanges.size(), c.exchanges);
        if (c.exchanges) {
            EXPECT_EQ(exchanges[0].args, (std::vector<std::string>{"4000000001", kAppId, kBitmap, "delegate"}));
        }
        EXPECT_EQ(login->isLogining().has_value(), c.exchanges == 1 && c.exchangeResult == 0);
    }
}

TEST_F(ZKLoginTest, QuickLoginReplyBeforeLibraryExistsFails) {
    login->resolveQuickLoginResult(*NSURL::URLWithString("helper://qlogin;action=1"));
    EXPECT_EQ(delegate->events, std::vector<std::string>{"failed null"});
    // A reply with no library to open it is reported as failed, and no library is created for it.
    EXPECT_FALSE(login->loginSdk());
}

TEST_F(ZKLoginTest, UrlsOfOtherSchemesAreIgnored) {
    login->createLoginSdk();
    // Three near misses: a scheme that only begins with "helper", "helper" as the host, and the
    // scheme of the IM app. The scheme has to match as a whole.
    for (const char* text : {"helperx://qlogin;action=1", "http://helper/;action=1", "xyloginmzk://helper"}) {
        login->resolveQuickLoginResult(*NSURL::URLWithString(text));
    }
    EXPECT_TRUE(sdk().callsNamed("quickLoginResult").empty());
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(ZKLoginTest, LogoutClearsTheAccountsStoredDataAlsoAfterALogin) {
    // After a completed login the account's tickets and remembered password
    // go too, so that a relaunch cannot sign in silently.
    login->login("5", "pw");
    // The callback's uin differs from the "5" of the login on purpose: logout clears the data of
    // the account in the user info, not of the name the login began with.
    succeed(3000000000u, {sig("ST")});
    login->logout();
    EXPECT_FALSE(login->userInfo());
    EXPECT_TRUE(login->sigs().empty());
    EXPECT_EQ(sdk().callsNamed("clearUserLoginData").at(0).args, std::vector<std::string>{"3000000000"});
    EXPECT_EQ(sdk().callsNamed("clearPasswordSig").at(0).args, std::vector<std::string>{"3000000000"});

    // During a login the same.
    login->login("3000000001", "pw");
    // Set by hand, since the library has not reported a success yet and logout takes the account
    // from here.
    login->setUserInfo(New<XloginUserInfo>(3000000001u, "Nick"));
    login->logout();
    EXPECT_FALSE(login->isLogining());
    EXPECT_EQ(sdk().callsNamed("clearUserLoginData").at(1).args, std::vector<std::string>{"3000000001"});
    EXPECT_EQ(sdk().callsNamed("clearPasswordSig").at(1).args, std::vector<std::string>{"3000000001"});
    EXPECT_FALSE(login->userInfo());
}

TEST_F(ZKLoginTest, AutoLoginFromStoredSignatures) {
    NotificationLog posted(LoginNotification);
    login->createLoginSdk();

    // No last user, or one that needs a password: nothing.
    EXPECT_FALSE(login->autoLogin());
    sdk().lastUser = "10001";
    EXPECT_FALSE(login->autoLogin());

    // Valid stored signatures: signed in at once, no open-id request.
    sdk().needPassword = false;
    sdk().sigValid = true;
    sdk().storedSigs = {sig("TGT")};
    sdk().basicInfo = New<XloginUserInfo>(10001, "Stored");
    EXPECT_EQ(login->autoLogin(), "10001");
    // Stored signatures sign in without a server, so the notification carries no dictionary and is
    // posted before autoLogin returns.
    EXPECT_EQ(posted.posts, std::vector<std::string>{"nil"});
    EXPECT_EQ(delegate->events, std::vector<std::string>{"success Stored"});
    EXPECT_EQ(login->userInfo(), sdk().basicInfo);
    EXPECT_FALSE(login->openIdOperation());
    EXPECT_FALSE(login->isLogining());

    // Expired ones: a login with flag 7 and no password.
    sdk().sigValid = false;
    // The account is returned here as well, but now it means only that a login was started;
    // isLogining tells this case from the finished one above.
    EXPECT_EQ(login->autoLogin(), "10001");
    EXPECT_EQ(loginCall(), (std::vector<std::string>{"10001", kAppId, kBitmap, "none", "7", "delegate"}));
    EXPECT_EQ(login->isLogining(), "10001");

    sdk().loginResult = 5;
    // Ends the login started just before, so that the isLogining check below is about the refused
    // attempt. Unlike login, a refused autoLogin leaves no account marked as signing in.
    login->reset();
    EXPECT_FALSE(login->autoLogin());
    EXPECT_FALSE(login->isLogining());
}

TEST_F(ZKLoginTest, AppIdsComeFromTheSettings) {
    EXPECT_EQ(ZKLogin::loginAppId(), kLoginAppId);
    EXPECT_EQ(ZKLogin::openAppId(), kOpenAppId);
    DeploymentSettings::shared().setString(-1, "loginAppId", "12x");
    // The whole text has to be a number: "12x" gives 0, not 12.
    EXPECT_EQ(ZKLogin::loginAppId(), 0u);
}

}  // namespace
