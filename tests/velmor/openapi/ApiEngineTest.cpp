// The open-API call layer against the platform fake: retries, unusable
// replies, the missing-permission question, caller-built requests and
// their cancelling, and the session's table of running calls.
#include "OpenApiTestSupport.h"
#include "OpenApi/APIBase.h"
#include "OpenApi/KWAPIRequest.h"
#include "support/servers/ClosedLoopbackPort.h"

namespace velmoropenapitest {
namespace {

// Runs calls against a local platform fake and checks what the caller hears and how often the
// server was asked. Some tests build an APIBase themselves to choose the number of attempts;
// others go through the session, which enters caller-built requests in a table until they are
// answered or cancelled. Calls finish only while settle runs, so tests start a call, settle, and
// then look. Held replies keep a call under way long enough to cancel it.
struct Answers : NSObject, KWAPIRequestDelegate {
    std::vector<Ref<APIResponse>> heard;
    void cgiRequestDidResponse(KWAPIRequest&, const Ref<APIResponse>& response) override { heard.push_back(response); }
};

class ApiEngineTest : public OpenApiTest {
protected:
    // A call of its own to the path, with the given attempts.
    Ref<APIBase> call(const std::string& path, std::int32_t attempts, std::vector<Ref<APIResponse>>& out) {
        // The handler keeps a reference to out, so the vector must outlive the call; tests settle
        // before it goes out of scope.
        auto base = New<APIBase>(Weak<VelmorOAuth>(session), [&out](const Ref<APIResponse>& r) { out.push_back(r); }, "GET");
        // Set before openUrl, which starts the call with the attempts it then has.
        base->setNeedTriedCounts(attempts);
        base->openUrl(platform.http().url(path), session->accessToken(), session->openId(), session->appId(), {});
        return base;
    }
    std::size_t sent(const std::string& path) {
        std::size_t count = 0;
        for (const auto& r : platform.http().requests()) count += r.path == path ? 1 : 0;
        return count;
    }
};

TEST_F(ApiEngineTest, UnusableRepliesAreRetriedWhileAttemptsRemainAndEmptyOnesNever) {
    platform.http().reply("GET", "/html", {200, "text/html", "<html>busy</html>"});
    platform.http().reply("GET", "/empty", {200, "application/json", "{}"});
    signIn();
    struct Case {
        const char* path;
        std::int32_t attempts;
        std::size_t sends;
    };
    // Five attempts are cut to three, so the HTML reply is fetched 3 times; with one attempt it is
    // fetched once. An empty object is fetched once although three attempts were allowed.
    for (const Case& c : {Case{"/html", 5, 3}, Case{"/html", 1, 1}, Case{"/empty", 3, 1}}) {
        platform.http().clearRequests();
        std::vector<Ref<APIResponse>> out;
        auto base = call(c.path, c.attempts, out);
        EXPECT_LE(base->needTriedCounts(), 3);
        settle();
        EXPECT_EQ(sent(c.path), c.sends) << c.path << " " << c.attempts;
        // However many times the request was sent, the caller hears one answer, and it carries the
        // sequence number of the call.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]->retCode, 1);
        EXPECT_EQ(out[0]->errorMsg, "服务器返回内容不正确");
        EXPECT_EQ(out[0]->seq, base->seq());
    }
}

TEST_F(ApiEngineTest, SequenceNumbersRiseByOne) {
    const std::int32_t first = APIBase::getApiBaseSeq();
    // Reading the number also takes it, so two reads in a row differ by exactly one.
    EXPECT_EQ(APIBase::getApiBaseSeq(), first + 1);
    EXPECT_GT(first, 1000);
}

TEST_F(ApiEngineTest, TheLastPathSegmentNamesTheMissingPermission) {
    // The closing slash and the space are dropped before the last segment is taken. Without any
    // slash, or with nothing but slashes, there is no name to return.
    EXPECT_EQ(APIBase::parsePermissionFromURL("https://h/user/get_vip_info/ "), "get_vip_info");
    EXPECT_EQ(APIBase::parsePermissionFromURL("get_vip_info"), std::nullopt);
    EXPECT_EQ(APIBase::parsePermissionFromURL("//"), std::nullopt);
}

TEST_F(ApiEngineTest, AMissingPermissionAsksTheHostAndADeclinedOneStillFails) {
    signIn();
    platform.denyPermission("user/get_vip_info");
    ASSERT_TRUE(session->getVipInfo());
    settle();
    // The name asked for is the last segment of the refused path user/get_vip_info.
    ASSERT_EQ(heard->incrAuthAsked, (std::vector<std::vector<std::string>>{{"get_vip_info"}}));
    ASSERT_EQ(heard->responses.size(), 1u) << "no answer from the host: delivered";
    EXPECT_EQ(heard->responses[0]->retCode, 0);
    EXPECT_EQ(heard->responses[0]->detailRetCode, 3);

    // With an explicit no, the same refusal now arrives as retCode 1 with a text, where the
    // unanswered question gave retCode 0; detailRetCode is 3 both times.
    heard->incrAuthAnswer = false;
    ASSERT_TRUE(session->getVipInfo());
    settle();
    ASSERT_EQ(heard->responses.size(), 2u) << "declined: the caller hears the failure";
    EXPECT_EQ(heard->responses[1]->retCode, 1);
    EXPECT_EQ(heard->responses[1]->detailRetCode, 3);
    EXPECT_EQ(heard->responses[1]->errorMsg, "请重新登录");
    EXPECT_TRUE(session->apiRequests().empty());
}

TEST_F(ApiEngineTest, ACallerBuiltRequestIsAnsweredOnceConverted) {
    signIn();
    // The session is given only a weak reference, so the test must hold this object until the
    // answer is in.
    auto answers = New<Answers>();
    auto request = session->cgiRequestWithURL(platform.rootURL() + "photo/list_album", "post", {},
                                              Weak<KWAPIRequestDelegate>(answers));
    ASSERT_TRUE(request);
    // Checked before settle: the request is loading and in the table as soon as the call returns,
    // and the answer takes it out again.
    EXPECT_EQ(request->state(), KWAPIRequest::Loading);
    EXPECT_EQ(session->apiRequests().count(request->requestKey()), 1u);
    settle();
    // The method was given as "post" and is sent in capitals.
    EXPECT_EQ(platform.http().lastRequest()->method, "POST");
    ASSERT_EQ(answers->heard.size(), 1u);
    EXPECT_EQ(answers->heard[0]->detailRetCode, 0);
    EXPECT_EQ(answers->heard[0]->errorMsg, "操作成功");
    EXPECT_EQ(request->state(), KWAPIRequest::Answered);
    EXPECT_TRUE(session->apiRequests().empty());
    EXPECT_FALSE(session->sendAPIRequest(request, Weak<KWAPIRequestDelegate>(answers))) << "answered is final";
}

TEST_F(ApiEngineTest, ARefusedSendReturnsToIdleAndMaySendAgain) {
    auto answers = New<Answers>();
    // One request object serves both refusals: first there is no sign-in, then the method is not
    // accepted. It is back at Idle each time, and the server hears of neither.
    auto request = New<KWAPIRequest>(platform.rootURL() + "photo/list_album", "put");
    EXPECT_FALSE(session->sendAPIRequest(request, Weak<KWAPIRequestDelegate>(answers))) << "not signed in";
    EXPECT_EQ(request->state(), KWAPIRequest::Idle);
    signIn();
    EXPECT_FALSE(session->sendAPIRequest(request, Weak<KWAPIRequestDelegate>(answers))) << "no PUT";
    EXPECT_EQ(request->state(), KWAPIRequest::Idle);
    settle();
    EXPECT_EQ(platform.http().requestCount(), 0u);
}

TEST_F(ApiEngineTest, ACancelledRequestNeverHearsItsHeldAnswer) {
    signIn();
    // The true marks the reply as held: the server takes the request but keeps the answer until
    // release.
    platform.http().reply("GET", "/photo/list_album", {200, "application/json", R"({"ret":0})", true, {}});
    auto answers = New<Answers>();
    auto request = session->cgiRequestWithURL(platform.rootURL() + "photo/list_album", "GET", {},
                                              Weak<KWAPIRequestDelegate>(answers));
    ASSERT_TRUE(request);
    // Waits until the server has the request, so the cancel hits a call that is really under way
    // and not one still to be sent.
    ASSERT_TRUE(testenv::waitFor([&] { return platform.http().heldCount() == 1; }));
    request->cancel();
    EXPECT_EQ(request->state(), KWAPIRequest::Cancelled);
    EXPECT_TRUE(session->apiRequests().empty());
    // A second cancel must change nothing.
    request->cancel();
    // The answer is let go only now; without this the silence checked below would prove nothing.
    platform.http().release();
    settle();
    EXPECT_TRUE(answers->heard.empty());
}

TEST_F(ApiEngineTest, CancellingByUserDataTakesThatVeryObjectAndCancelAllEmptiesTheTable) {
    signIn();
    platform.http().reply("GET", "/photo/list_album", {200, "application/json", R"({"ret":0})", true, {}});
    // Matched by identity: another NSObject, though just as empty, cancels nothing.
    auto mine = New<NSObject>();
    auto answers = New<Answers>();
    ASSERT_TRUE(session->cgiRequestWithURL(platform.rootURL() + "photo/list_album", "GET", {{"userData", mine}},
                                           Weak<KWAPIRequestDelegate>(answers)));
    ASSERT_TRUE(session->cgiRequestWithURL(platform.rootURL() + "photo/list_album", "GET", {},
                                           Weak<KWAPIRequestDelegate>(answers)));
    ASSERT_TRUE(testenv::waitFor([&] { return platform.http().heldCount() == 2; }));
    EXPECT_FALSE(session->cancel(New<NSObject>())) << "another object";
    EXPECT_TRUE(session->cancel(mine));
    // The request without user data is untouched by cancel and stays until cancelAllAPIRequest.
    EXPECT_EQ(session->apiRequests().size(), 1u);
    session->cancelAllAPIRequest();
    EXPECT_TRUE(session->apiRequests().empty());
    platform.http().release();
    settle();
    EXPECT_TRUE(answers->heard.empty());
}

TEST_F(ApiEngineTest, ATransportFailureIsRetriedThenDeliveredWithItsText) {
    signIn();
    std::vector<Ref<APIResponse>> out;
    // A port held closed: one a server just left can be taken by another test's.
    const testsupport::ClosedLoopbackPort closed;
    auto base = New<APIBase>(Weak<VelmorOAuth>(session), [&out](const Ref<APIResponse>& r) { out.push_back(r); }, "GET");
    base->setNeedTriedCounts(2);
    base->openUrl("http://127.0.0.1:" + std::to_string(closed.port()) + "/x", session->accessToken(),
                  session->openId(), session->appId(), {});
    settle();
    ASSERT_EQ(out.size(), 1u);
    // Both allowed attempts were used, yet the failure was delivered once.
    EXPECT_EQ(base->hasTriedCounts(), 2);
    EXPECT_EQ(out[0]->retCode, 1);
    // The wording comes from the transport, so only its presence is checked.
    EXPECT_FALSE(out[0]->errorMsg.empty());
}

}  // namespace
}  // namespace velmoropenapitest
