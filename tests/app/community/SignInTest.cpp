// The community sign-in: cached session ids, single flight, renewal, sign-out
// and the esports sign-in that follows.
#include <filesystem>

#include "CommunityTestSupport.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/api/OVMatchApiClient.h"
#include "hooks/OVUpwardHooks.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "network/keychain/KeychainStore.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"

using communitytest::CommunityTest;

namespace {

Value userReply(const std::string& sid, std::int64_t uid = 42) {
    return Value{{"code", 0},
                 {"msg", "ok"},
                 {"data", {{"sid", sid}, {"uid", uid}, {"userName", "Nick"}, {"photoUrl", "http://p/1.png"}}}};
}

struct Result {
    int calls = 0;
    bool success = false;
    std::optional<std::string> message;
    OVPostApiData::Block block() {
        return [this](bool ok, const std::optional<std::string>& text) {
            ++calls;
            success = ok;
            message = text;
        };
    }
};

class SignInTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        // As the app's start: a sign-in refreshes the medals and opens the chat store.
        OVUpwardHooks::install();
    }
    Ref<OVPostApiData> data() { return OVPostApiData::sharedInstance(); }
    void signInAndWait(Result& result) {
        data()->postLoginWithBlock(result.block());
        testenv::waitFor([&] { return result.calls > 0; });
    }
};

TEST_F(SignInTest, GuestSucceedsWithoutRequest) {
    Result result;
    data()->postLoginWithBlock(result.block());
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message, "游客登录");
    RunLoop::main().runDue();
    EXPECT_EQ(server.count(), 0u);
}

TEST_F(SignInTest, FullSignInSendsAccountAndKeepsUser) {
    signInAccount("open-1");
    server.on("V1.2", "17-1", userReply("s-new"));
    std::vector<std::string> order;
    NSNotificationCenter::defaultCenter().addObserver(this, messageTypeOfPostLoginSuccess,
                                                      [&](const NSNotification&) { order.push_back("posted"); });
    Result result;
    // The chat store opens after the callbacks and before the announcement.
    OVPostApiData::setChatStoreOpener([&] { order.push_back("store opened"); });
    data()->postLoginWithBlock([&](bool ok, const std::optional<std::string>& text) {
        order.push_back("callback");
        result.block()(ok, text);
    });
    testenv::waitFor([&] { return result.calls > 0; });

    const auto request = server.last("V1.2", "17-1");
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->signatureOk);
    EXPECT_EQ(request->params["zkopenid"], "open-1");
    EXPECT_EQ(request->params["nickName"], "Nick");
    EXPECT_EQ(request->params["photoUrl"], "http://img/a.png");
    EXPECT_EQ(request->params["mac"], KeychainStore::shared().deviceUUID());
    EXPECT_EQ(request->params["source"], 1);
    EXPECT_TRUE(request->params["version"].is_string());
    EXPECT_FALSE(request->params.contains("sid"));

    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message, "登录成功");
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "store opened", "posted"}));
    OVPostApiData::setChatStoreOpener(nullptr);
    ASSERT_TRUE(data()->userInfo());
    EXPECT_EQ(data()->userInfo()->sid, "s-new");
    EXPECT_EQ(data()->sidWithOpenId("open-1"), "s-new");
    EXPECT_TRUE(OVSession::sharedInstance()->isPostLogin());
    // Roles and medals are asked for with the new session.
    testenv::waitFor([&] { return server.count("V1.2", "18-1") == 1 && server.count("V1.2", "25-1") == 1; });
    EXPECT_EQ(server.last("V1.2", "18-1")->params["sid"], "s-new");
}

TEST_F(SignInTest, SessionIdsLiveInTheKeychainNotInDocuments) {
    signInAccount("open-1");
    server.on("V1.2", "17-1", userReply("s-1"));
    Result first;
    signInAndWait(first);
    OVSession::sharedInstance()->logout();
    EXPECT_FALSE(data()->userInfo());

    signInAccount("open-2");
    server.on("V1.2", "17-1", userReply("s-2"));
    Result second;
    signInAndWait(second);

    EXPECT_FALSE(data()->sidWithOpenId("open-1")) << "signing out forgets the account's session id";
    EXPECT_EQ(data()->sidWithOpenId("open-2"), "s-2");
    EXPECT_FALSE(std::filesystem::exists(Sandbox::documents() / "sid.plist"));
    const std::string keychainFile = KeychainStore::filePath();
    EXPECT_EQ(keychainFile.find(Sandbox::documents().string()), std::string::npos);
}

TEST_F(SignInTest, CachedSessionIsRenewedAndARefusalSignsInAfreshOnce) {
    signInAccount("open-1");
    data()->saveSid("old-sid", "open-1");
    server.on("V1.2", "17-2", Value{{"code", 10030}, {"msg", "登入校验失败，请重新登入"}, {"data", nullptr}});
    server.on("V1.2", "17-1", userReply("fresh"));
    Result renewed;
    signInAndWait(renewed);
    const auto renewal = server.last("V1.2", "17-2");
    ASSERT_TRUE(renewal);
    EXPECT_EQ(renewal->params["sid"], "old-sid");
    EXPECT_FALSE(renewal->params.contains("zkopenid"));
    EXPECT_EQ(server.count("V1.2", "17-1"), 1u) << "the refused renewal is followed by one fresh sign-in";
    EXPECT_TRUE(renewed.success);
    EXPECT_EQ(data()->sidWithOpenId("open-1"), "fresh");

    // Both refused: the callers hear the fresh sign-in's refusal, nothing is cached, nothing more is asked.
    data()->saveSid("old-sid", "open-1");
    server.on("V1.2", "17-1", Value{{"code", 10001}, {"msg", "账号异常"}, {"data", nullptr}});
    Result refused;
    signInAndWait(refused);
    EXPECT_EQ(server.count("V1.2", "17-2"), 2u);
    EXPECT_EQ(server.count("V1.2", "17-1"), 2u);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, "账号异常");
    EXPECT_FALSE(data()->sidWithOpenId("open-1"));
}

TEST_F(SignInTest, TransportFailureDropsTheCachedEntry) {
    signInAccount("open-1");
    data()->saveSid("old-sid", "open-1");
    DeploymentSettings::shared().setString(3, "kPostApiUrl", server.http().url("/nowhere"));
    Result result;
    signInAndWait(result);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, "登录失败");
    EXPECT_FALSE(data()->sidWithOpenId("open-1"));
}

TEST_F(SignInTest, SuccessWithoutUserStaysSignedOut) {
    signInAccount("open-1");
    server.on("V1.2", "17-1", Value{{"code", 0}, {"msg", "ok"}, {"data", nullptr}});
    Result result;
    signInAndWait(result);
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(data()->userInfo());
    EXPECT_FALSE(data()->sidWithOpenId("open-1"));
}

TEST_F(SignInTest, OneSignInAtATimeAndEveryCallerIsAnswered) {
    signInAccount("open-1");
    server.onHeld("V1.2", "17-1", userReply("s-1"));
    Result first;
    Result second;
    data()->postLoginWithBlock(first.block());
    data()->postLoginWithBlock(second.block());
    for (int i = 0; i < 3; ++i) data()->postLogin();  // renewal codes while it runs
    testenv::settle();
    EXPECT_EQ(first.calls + second.calls, 0);
    server.http().release();
    testenv::settle();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.success);
    EXPECT_EQ(second.message, "登录成功");
    EXPECT_EQ(server.count("V1.2", "17-1"), 1u);
}

// Accounts A and B: A's sign-in is held until the server releases it, B's is answered at once.
void answerAccountsLateForA(testsupport::FakeCommunityServer& server) {
    server.onHeld(
        "V1.2", "17-1",
        [](const testsupport::CommunityRequest& r) {
            const bool isA = r.params["zkopenid"] == "open-A";
            return userReply(isA ? "s-A" : "s-B", isA ? 1 : 2);
        },
        [](const testsupport::CommunityRequest& r) { return r.params["zkopenid"] == "open-A"; });
}

TEST_F(SignInTest, SignOutAbandonsTheRunningSignInAndItsLateReply) {
    answerAccountsLateForA(server);
    signInAccount("open-A");
    Result a;
    data()->postLoginWithBlock(a.block());
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "17-1") == 1; }));

    OVSession::sharedInstance()->logout();
    EXPECT_EQ(a.calls, 1) << "sign-out answers the abandoned sign-in";
    EXPECT_FALSE(a.success);

    signInAccount("open-B");
    Result b;
    data()->postLoginWithBlock(b.block());
    ASSERT_TRUE(testenv::waitFor([&] { return b.calls == 1; }));
    EXPECT_TRUE(b.success);
    EXPECT_EQ(server.count("V1.2", "17-1"), 2u) << "B's sign-in is its own request";
    ASSERT_TRUE(data()->userInfo());
    EXPECT_EQ(data()->userInfo()->sid, "s-B");
    EXPECT_EQ(data()->userInfo()->uid, 2);

    // A's reply arrives late and changes nothing.
    server.http().release();
    testenv::settle();
    EXPECT_EQ(data()->userInfo()->uid, 2);
    EXPECT_EQ(data()->sidWithOpenId("open-B"), "s-B");
    EXPECT_FALSE(data()->sidWithOpenId("open-A"));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
}

TEST_F(SignInTest, ReplyForAnotherOpenIdIsIgnored) {
    answerAccountsLateForA(server);
    signInAccount("open-A");
    Result a;
    data()->postLoginWithBlock(a.block());
    ASSERT_TRUE(testenv::waitFor([&] { return server.count("V1.2", "17-1") == 1; }));
    signInAccount("open-B");  // the account changes without a sign-out
    server.http().release();
    ASSERT_TRUE(testenv::waitFor([&] { return a.calls == 1; }));
    EXPECT_FALSE(a.success);
    EXPECT_FALSE(data()->userInfo());
    EXPECT_FALSE(data()->isLogining());
    EXPECT_FALSE(data()->sidWithOpenId("open-A"));
    EXPECT_FALSE(data()->sidWithOpenId("open-B"));
}

TEST_F(SignInTest, SignInOfAnotherAccountDoesNotJoinTheRunningOne) {
    answerAccountsLateForA(server);
    signInAccount("open-A");
    Result a;
    data()->postLoginWithBlock(a.block());
    signInAccount("open-B");
    Result b;
    data()->postLoginWithBlock(b.block());
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.success);
    ASSERT_TRUE(testenv::waitFor([&] { return b.calls == 1; }));
    EXPECT_TRUE(b.success);
    EXPECT_EQ(data()->userInfo()->sid, "s-B");
    server.http().release();
    testenv::settle();
    EXPECT_EQ(data()->userInfo()->sid, "s-B");
}

TEST_F(SignInTest, UnreadableCodeIsARefusalWithTheServerMessage) {
    signInAccount("open-1");
    data()->saveSid("old-sid", "open-1");
    server.on("V1.2", "17-2", Value{{"code", "10034abc"}, {"msg", "会话无效"}, {"data", nullptr}});
    Result result;
    signInAndWait(result);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, "会话无效");
    EXPECT_FALSE(data()->userInfo());
    EXPECT_FALSE(data()->sidWithOpenId("open-1"));
    RunLoop::main().runDue();
    EXPECT_EQ(server.count("V1.2", "17-1"), 0u) << "no renewal loop";
}

TEST_F(SignInTest, RenewalCodeStartsRenewalWithTheCachedSession) {
    signInAccount("open-1");
    server.on("V1.2", "17-1", userReply("s-1"));
    Result result;
    signInAndWait(result);
    server.on("V1.2", "20-1", Value{{"code", 10029}, {"msg", "登入过期"}, {"data", nullptr}});
    server.on("V1.2", "17-2", userReply("s-2"));
    communitytest::Outcome out;
    OVPostApiClient::getServerListWithSuccess(out.success(), out.failure());
    wait(out);
    testenv::waitFor([&] { return data()->userInfo() && data()->userInfo()->sid == "s-2"; });
    EXPECT_EQ(server.last("V1.2", "17-2")->params["sid"], "s-1");
    EXPECT_EQ(server.count("V1.2", "20-1"), 1u);  // not repeated
}

TEST_F(SignInTest, SignOutDropsUserEsportsStateAndSessionId) {
    signInAccount("open-1");
    server.on("V1.2", "17-1", userReply("sid-42"));
    Result first;
    signInAndWait(first);
    ASSERT_EQ(data()->sidWithOpenId("open-1"), "sid-42");
    data()->setIsEsportPossLogin(true);
    data()->setEsportToken("tok");
    OVSession::sharedInstance()->logout();
    EXPECT_FALSE(data()->userInfo());
    EXPECT_FALSE(data()->isEsportPossLogin());
    EXPECT_FALSE(data()->esportToken());
    EXPECT_FALSE(data()->sidWithOpenId("open-1"));
    EXPECT_FALSE(OVSession::sharedInstance()->isLogin());

    // The next sign-in of the same account starts afresh.
    signInAccount("open-1");
    server.on("V1.2", "17-1", userReply("sid-43"));
    Result second;
    signInAndWait(second);
    EXPECT_EQ(server.count("V1.2", "17-1"), 2u);
    EXPECT_EQ(server.count("V1.2", "17-2"), 0u);
}

TEST_F(SignInTest, EsportsSignInSucceedsAndFetchesTheUser) {
    answerEsportLogin(0);
    signInAccount("open-1");
    server.on("V1.2", "17-1", userReply("s-1", 7));
    bool posted = false;
    NSNotificationCenter::defaultCenter().addObserver(this, messageTypeOfEsportPossLoginSuccess,
                                                      [&](const NSNotification&) { posted = true; });
    Result result;
    signInAndWait(result);
    testenv::waitFor([&] { return data()->esportUserInfo() != nullptr; });
    EXPECT_TRUE(posted);
    EXPECT_TRUE(data()->isEsportPossLogin());
    // The token is the one the server answered, kept as it came.
    EXPECT_EQ(data()->esportToken(), std::optional<std::string>("42.4102444800.server"));
    EXPECT_EQ(data()->esportUserInfo()->name, "Nick");
    const auto requests = esports.requests();
    ASSERT_GE(requests.size(), 1u);
    const Value body = Value::parse(requests.front().body);
    EXPECT_NE(body["query"].get<std::string>().find("mutation betOrder"), std::string::npos);
    EXPECT_NE(body["query"].get<std::string>().find("sid:\"s-1\""), std::string::npos);
}

TEST_F(SignInTest, EsportsReplyWithoutStatusIsAFailure) {
    signInCommunity();
    data()->setIsEsportPossLogin(true);
    Result result;
    data()->esportPossLoginWithBlock(result.block());
    testenv::waitFor([&] { return esports.requestCount() == 1; });
    testenv::waitFor([&] { return data()->esportToken().has_value() && data()->esportToken()->empty(); });
    EXPECT_FALSE(data()->isEsportPossLogin());
    EXPECT_EQ(result.calls, 0);
}

TEST(EsportsQueryTest, UserTextIsEscapedAsGraphQLString) {
    const std::string query =
        OVMatchApiClient::esportLoginQuery("s\"1", "Ni\"ck\\\n", "http://a/\"){x}", 0, 0);
    EXPECT_NE(query.find(R"(username:"Ni\"ck\\\n")"), std::string::npos) << query;
    EXPECT_NE(query.find(R"(avatar:"http://a/\"){x}")"), std::string::npos) << query;
    EXPECT_NE(query.find(R"(sid:"s\"1")"), std::string::npos) << query;
}

TEST(EsportsQueryTest, TheSignInSendsNoTokenAndAsksForTheServersOne) {
    const std::string query = OVMatchApiClient::esportLoginQuery("s1", "Nick", "http://a/p.png", 0, 0);
    EXPECT_EQ(query.find("token:"), std::string::npos) << query;
    EXPECT_NE(query.find("){msg,status,earning,account,token }}"), std::string::npos) << query;
}

}  // namespace
