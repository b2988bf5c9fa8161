// The signed envelope, the session check and the renewal codes.
#include <atomic>
#include <limits>
#include <regex>

#include "CommunityTestSupport.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "core/RunLoop.h"
#include "foundation/Crypto.h"
#include "community/model/OVPostBaseModel.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "storage/NSError.h"

using communitytest::CommunityTest;
using communitytest::Outcome;

namespace {

// Checks what the community clients wrap around a request and what a reply's "code" leads to. A
// test scripts the fixture's fake server, sends through OVPostApiClient or OVTweetApiClient, waits
// on an Outcome, then looks at both the delivered reply and the requests the server counted. A
// renewal shows up in two places: the isLogining() flag of OVPostApiData, and a "17-1" or "17-2"
// request at the server. The environment and the session live in shared instances, so within a
// test the sign-in, the scripted answer and the request have to come in that order.
class EnvelopeTest : public CommunityTest {};

TEST_F(EnvelopeTest, SystemBlockIsTimedAndSignedWithTheEnvironmentSalt) {
    // The two blocks are built half a second of run loop time apart, so their time texts must
    // differ at the end; equal ones would mean that the second block reused the first one's time.
    RunLoop::main().advance(0.25);
    const Value forum = OVPostApiClient::getSystemDictionary();
    RunLoop::main().advance(0.5);
    const Value tweet = OVTweetApiClient::getSystemDictionary();

    EXPECT_EQ(forum["version"], "V1.2");
    EXPECT_EQ(tweet["version"], "V2");
    for (const Value* block : {&forum, &tweet}) {
        EXPECT_EQ((*block)["from"], "ios");
        const std::string time = (*block)["time"];
        // regex_match needs the whole text to fit: "12.250000" passes, while "12.25" or a time
        // with a blank around it fails.
        EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d+\.\d{6})"))) << time;
        // The hash runs over the salt followed by the time text exactly as it is sent. A time
        // formatted once for signing and again for sending could break this.
        EXPECT_EQ((*block)["sign"], Crypto::md5Hex(communitytest::productionSalt() + time));
        // version, from, time and sign; a fifth key would fail here even if its value were
        // harmless.
        EXPECT_EQ(block->size(), 4u);
    }
    EXPECT_NE(forum["time"], tweet["time"]);
}

TEST_F(EnvelopeTest, TestEnvironmentSignsWithItsOwnSalt) {
    // Switched before the block is built, since the salt depends on the environment at the moment
    // of the call; kPostSignSalt() below is read after the switch for the same reason.
    OVAppConstant::sharedInstance().setEnvType(0);
    const Value block = OVPostApiClient::getSystemDictionary();
    const std::string testSalt = kPostSignSalt();
    // With an empty salt both sides of the signature check would still agree, so the length is
    // checked on its own.
    EXPECT_EQ(testSalt.size(), 34u);
    EXPECT_EQ(block["sign"], Crypto::md5Hex(testSalt + block["time"].get<std::string>()));
    // Keeps the test meaningful: if both environments shared one salt, signing with the wrong one
    // would go unnoticed.
    EXPECT_NE(testSalt, communitytest::productionSalt());
}

TEST_F(EnvelopeTest, ForumRequestCarriesSidAndReachesTheServerSigned) {
    // The call below passes only the tid; the "s-7" expected in the params has to be added by the
    // client from this session.
    signInCommunity(7, "s-7");
    server.on("V1.2", "4-4", Value{{"code", 0}, {"msg", "ok"}, {"data", Value::array()}});
    Outcome out;
    OVPostApiClient::getPostDetailWithTid(99, out.success(), out.failure());
    wait(out);
    ASSERT_TRUE(out.succeeded);
    const auto request = server.last();
    // Stops before the dereferences below if no request reached the server.
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->envelopeOk);
    EXPECT_TRUE(request->signatureOk);
    EXPECT_EQ(request->version, "V1.2");
    EXPECT_EQ(request->method, "4-4");
    // Compares the whole object, so a surplus parameter fails just like a missing sid.
    EXPECT_EQ(request->params, (Value{{"tid", 99}, {"sid", "s-7"}}));
}

TEST_F(EnvelopeTest, ForumMethodWithoutUserSendsNothingAndStartsOneSignIn) {
    // Signs in the account only, without a community user; that is the state in which a forum
    // method is refused before anything is sent.
    signInAccount();
    Outcome out;
    OVPostApiClient::getPostDetailWithTid(1, out.success(), out.failure());
    ASSERT_TRUE(out.done);  // the check answers at once
    EXPECT_FALSE(out.succeeded);
    // No HTTP exchange took place for this call, so the failure block gets an error but no
    // operation.
    EXPECT_FALSE(out.hadOperation);
    EXPECT_EQ(out.error->domain(), "postApiDomain");
    EXPECT_EQ(out.error->code(), 0);
    EXPECT_EQ(out.error->localizedDescription(), "未登录！");
    // The refused call starts the sign-in by itself. Waiting for one request in total and then
    // counting by method shows that this one is "17-1" and that "4-4" never left.
    testenv::waitFor([&] { return server.count() == 1; });
    EXPECT_EQ(server.count("V1.2", "17-1"), 1u);
    EXPECT_EQ(server.count("V1.2", "4-4"), 0u);
}

// What a reply's "code" leads to.
enum class CodeOutcome { Renewal, NoRenewal, Failure };

// One row of the renewal table: a "code" of any JSON type and what it must lead to. The name
// becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct RenewalCase {
    const char* name;
    Value code;
    CodeOutcome outcome;
};

// WithParamInterface is mixed in, where TestWithParam would bring its own ::testing::Test base;
// this way CommunityTest stays the base, and each row runs with a fresh fixture.
class EnvelopeRenewalTest : public CommunityTest, public ::testing::WithParamInterface<RenewalCase> {};

TEST_P(EnvelopeRenewalTest, ReplyCodeDecidesRenewalAndReplyStillArrives) {
    // Needed first: without a community user the delete would be refused locally and the scripted
    // code would never come back.
    signInCommunity();
    server.on("V1.2", "2-3", Value{{"code", GetParam().code}, {"msg", "m"}, {"data", nullptr}});
    Outcome out;
    // A renewal starts before the success block runs: looked at there, since
    // on a loaded machine the renewal may have ended by the time wait() returns.
    bool renewing = false;
    // Kept by value so that the wrappers below can note the renewal state and then pass the call
    // on. They must pass it on, because wait(out) and the checks after it rely on Outcome's own
    // blocks.
    const auto succeeded = out.success();
    const auto failed = out.failure();
    OVPostApiClient::deletePostWithTid(
        5, 1, "",
        [&, succeeded](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>& reply) {
            renewing = OVPostApiData::sharedInstance()->isLogining();
            succeeded(operation, reply);
        },
        [&, failed](const Ref<HTTPRequestOperation>& operation, const Ref<NSError>& error) {
            renewing = OVPostApiData::sharedInstance()->isLogining();
            failed(operation, error);
        });
    wait(out);
    switch (GetParam().outcome) {
        case CodeOutcome::Renewal:
            ASSERT_TRUE(out.succeeded);
            // A renewal does not swallow the reply or convert its code: for the row "numericText"
            // the caller still sees the text "10093", not a number.
            EXPECT_EQ(out.raw()["code"], GetParam().code);
            EXPECT_TRUE(renewing);
            testenv::waitFor([&] { return server.count("V1.2", "17-1") == 1; });
            // The renewal's answer is taken within this case, not the next one's.
            EXPECT_TRUE(testenv::settle());
            break;
        case CodeOutcome::NoRenewal:
            ASSERT_TRUE(out.succeeded);
            EXPECT_EQ(out.raw()["code"], GetParam().code);
            EXPECT_FALSE(renewing);
            break;
        case CodeOutcome::Failure:
            ASSERT_FALSE(out.succeeded);
            // Unlike the refusal for a missing user, this failure follows a real exchange, so the
            // operation is there.
            EXPECT_TRUE(out.hadOperation);
            ASSERT_TRUE(out.error);
            EXPECT_EQ(out.error->domain(), kPostApiDomain);
            EXPECT_EQ(out.error->localizedDescription(), "m") << "the server's message";
            EXPECT_FALSE(renewing);
            break;
    }
    // Lets work already due on the main loop run before the count is read; otherwise a renewal
    // still queued there would be missed.
    RunLoop::main().runDue();
    if (GetParam().outcome != CodeOutcome::Renewal) {
        EXPECT_EQ(server.count("V1.2", "17-1"), 0u);
    }
}

// Just 10029, 10034 and 10093 renew, as an integer or as its exact text. " 10029" with a leading
// blank does not match, yet still counts as a success. 10034.0 equals a renewal code in value but
// is a float, so it does not renew either. 18446744073709551615 lies beyond the signed 64-bit
// range and matches no code. "10034abc", true and [10034] are no numbers at all and go to the
// failure block.
INSTANTIATE_TEST_SUITE_P(
    Codes, EnvelopeRenewalTest,
    ::testing::Values(RenewalCase{"expired", 10029, CodeOutcome::Renewal},
                      RenewalCase{"badSignature", 10034, CodeOutcome::Renewal},
                      RenewalCase{"kicked", 10093, CodeOutcome::Renewal},
                      RenewalCase{"numericText", "10093", CodeOutcome::Renewal},
                      RenewalCase{"blankLedText", " 10029", CodeOutcome::NoRenewal},
                      RenewalCase{"other", 10030, CodeOutcome::NoRenewal},
                      RenewalCase{"other2", 10031, CodeOutcome::NoRenewal},
                      RenewalCase{"zero", 0, CodeOutcome::NoRenewal},
                      RenewalCase{"null", nullptr, CodeOutcome::NoRenewal},
                      RenewalCase{"hugeFloat", 1e300, CodeOutcome::NoRenewal},
                      RenewalCase{"fraction", 10034.9, CodeOutcome::NoRenewal},
                      RenewalCase{"wholeFloat", 10034.0, CodeOutcome::NoRenewal},
                      RenewalCase{"beyondInt64", 18446744073709551615u, CodeOutcome::NoRenewal},
                      RenewalCase{"textWithTail", "10034abc", CodeOutcome::Failure},
                      RenewalCase{"word", "x", CodeOutcome::Failure},
                      RenewalCase{"flag", true, CodeOutcome::Failure},
                      RenewalCase{"list", Value::array({10034}), CodeOutcome::Failure}),
    [](const ::testing::TestParamInfo<RenewalCase>& info) { return std::string(info.param.name); });

TEST_F(EnvelopeTest, NonNumericCodeWithoutMessageFailsWithAText) {
    signInCommunity();
    // The same kind of unusable code, but without "msg": there is no server text to pass on, and
    // the error must still bring one for the user.
    server.on("V1.2", "2-3", Value{{"code", "10034abc"}, {"data", nullptr}});
    Outcome out;
    OVPostApiClient::deletePostWithTid(5, 1, "", out.success(), out.failure());
    wait(out);
    ASSERT_FALSE(out.succeeded);
    ASSERT_TRUE(out.error);
    EXPECT_FALSE(out.error->localizedDescription().empty());
}

TEST(ReplyCodeTest, IntegerCodesReadWithSaturation) {
    struct Case {
        Value code;
        // nullopt alone is no error: 10034.9 and "1e3" are numbers without an integer reading, so
        // both checks stay negative for them. In this table no code is an integer and non-numeric
        // at once.
        std::optional<std::int64_t> integer;
        bool nonNumeric;
    };
    // Integers too large for 64 signed bits are held at the limit: "99999999999999999999999" and
    // 18446744073709551615 both read as 9223372036854775807. The float 1e300 is not clamped and
    // gives no integer. "+7" reads as 7, while "  10093" gives none because of its blanks. "", "-"
    // and "e5" do not start as a number and so are non-numeric, whereas null counts as no code.
    const Case cases[] = {
        {10034, 10034, false},
        {-5, -5, false},
        {"  10093", std::nullopt, false},
        {"+7", 7, false},
        {"99999999999999999999999", std::numeric_limits<std::int64_t>::max(), false},
        {18446744073709551615u, std::numeric_limits<std::int64_t>::max(), false},
        {1e300, std::nullopt, false},
        {10034.9, std::nullopt, false},
        {"10034.9", std::nullopt, false},
        {"1e3", std::nullopt, false},
        {"10034abc", std::nullopt, true},
        {"", std::nullopt, true},
        {"-", std::nullopt, true},
        {"e5", std::nullopt, true},
        {false, std::nullopt, true},
        {Value::object(), std::nullopt, true},
        {nullptr, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const Value reply{{"code", c.code}, {"msg", "m"}};
        EXPECT_EQ(OVPostApiEnvelope::integerCode(reply), c.integer) << c.code.dump();
        EXPECT_EQ(OVPostApiEnvelope::hasNonNumericCode(reply), c.nonNumeric) << c.code.dump();
    }
    // A reply without the key is treated like one with a null code: no integer, but no failure
    // either. An array reply, which cannot have keys, must not count as non-numeric.
    EXPECT_FALSE(OVPostApiEnvelope::integerCode(Value{{"msg", "no code"}}));
    EXPECT_FALSE(OVPostApiEnvelope::hasNonNumericCode(Value{{"msg", "no code"}}));
    EXPECT_FALSE(OVPostApiEnvelope::hasNonNumericCode(Value::array({1})));
}

TEST_F(EnvelopeTest, MappedForumReplyCodeStartsRenewal) {
    signInCommunity();
    server.on("V1.2", "8-1", Value{{"code", 10029}, {"msg", "登入过期"}, {"data", nullptr}});
    Outcome out;
    OVPostApiClient::praiseOrCancelWithTid(5, true, out.success(), out.failure());
    wait(out);
    ASSERT_TRUE(out.succeeded);
    // This reply is delivered as a model object instead of raw JSON, so the test covers the
    // renewal check on the mapped path too.
    EXPECT_EQ(out.reply->className(), "OVPostRaiseModel");
    testenv::waitFor([&] { return server.count("V1.2", "17-1") == 1; });
}

TEST_F(EnvelopeTest, TweetCheckOffNeverRenews) {
    signInCommunity();
    server.on("V2", "6-16", Value{{"code", 10034}, {"msg", "x"}, {"data", nullptr}});
    server.on("V2", "5-2", Value{{"code", 10034}, {"msg", "x"}, {"data", nullptr}});
    Outcome off;
    // The third argument switches the session check off; the later call leaves it out. Both
    // replies carry 10034, so the switch is what makes the difference.
    OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_6_16Params(), "6-16", false, off.success(),
                                        off.failure());
    wait(off);
    EXPECT_TRUE(off.succeeded);
    // Has to be read before the second half, which does cause a "17-1".
    EXPECT_EQ(server.count("V1.2", "17-1"), 0u);

    Outcome on;  // "5-2" has an empty class name: raw JSON, check on
    OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_5_2Params(), "5-2", on.success(), on.failure());
    wait(on);
    EXPECT_EQ(on.raw()["code"], 10034);
    testenv::waitFor([&] { return server.count("V1.2", "17-1") == 1; });
}

TEST_F(EnvelopeTest, TweetMethodWithoutTableRowDeliversRawJson) {
    server.on("V2", "60-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"a", 1}}}});
    Outcome out;
    OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_60_1ParamsWithMessageId("m1", 1), "60-1",
                                        out.success(), out.failure());
    wait(out);
    ASSERT_TRUE(out.succeeded);
    // With no class to map onto, the reply comes through as plain JSON, including a "data" key
    // that no model declares.
    EXPECT_EQ(out.raw()["data"]["a"], 1);
}

TEST_F(EnvelopeTest, TweetMethodMapsOntoTheTableClass) {
    server.on("V2", "1-1", Value{{"code", 10016}, {"msg", "dup"}, {"data", nullptr}});
    Outcome out;
    OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_1_1ParamsWithuid(3), "1-1", out.success(),
                                        out.failure());
    wait(out);
    auto model = std::dynamic_pointer_cast<OVPostBaseModel>(out.reply);
    // The cast gives null for a reply of an unrelated class, so this checks the mapping as well as
    // the presence of a reply.
    ASSERT_TRUE(model);
    // A code other than 0 is still a delivered reply: 10016 reaches the success block, and judging
    // it is left to the caller.
    EXPECT_EQ(model->code, 10016);
    EXPECT_EQ(model->msg, "dup");
    EXPECT_EQ(server.last()->params, (Value{{"uid", 3}}));  // no user: no sid
}

TEST_F(EnvelopeTest, UnmappableReplyGoesToFailureWithoutRenewal) {
    // A renewal code in a reply that does not map onto its class ("msg" is
    // no text): the failure block runs and the session is not renewed.
    signInCommunity();
    server.on("V2", "1-1", Value{{"code", 10034}, {"msg", Value::array()}, {"data", nullptr}});
    Outcome out;
    OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_1_1ParamsWithuid(3), "1-1", out.success(),
                                        out.failure());
    wait(out);
    EXPECT_FALSE(out.succeeded);
    // The exchange itself worked and only the mapping failed, so the failure block gets the
    // operation along with the error.
    EXPECT_TRUE(out.hadOperation);
    ASSERT_TRUE(out.error);
    EXPECT_FALSE(OVPostApiData::sharedInstance()->isLogining());
    RunLoop::main().runDue();
    EXPECT_EQ(server.count("V1.2", "17-1"), 0u);
    // Both requests that lead to a session are ruled out: the race test below answers "17-1" with
    // a newly opened session and "17-2" with a renewed one.
    EXPECT_EQ(server.count("V1.2", "17-2"), 0u);
}

TEST_F(EnvelopeTest, EnvironmentChangeAppliesToTheNextRequest) {
    // A second server that checks signatures with the salt of environment 0, next to the fixture's
    // own; which of the two is reached tells which environment the request used.
    testsupport::FakeCommunityServer testServer(DeploymentSettings::shared().string(0, "kPostSignSalt"),
                                                "/api/webroot/agorix.php/api");
    // Stored under environment 0 before that environment is selected, so the first request after
    // the switch already finds this address.
    DeploymentSettings::shared().setString(0, "kPostApiUrl", testServer.endpointURL());
    testServer.on("V2", "0-12", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    OVAppConstant::sharedInstance().setEnvType(0);
    Outcome out;
    OVTweetApiClient::basePostWithParam(OVTweetApiClient::buildV2_0_12Params(), "0-12", false, out.success(),
                                        out.failure());
    wait(out);
    // Nothing at the old server and one request at the new one show that the address is looked up
    // per request; the signature check below shows the same for the salt.
    EXPECT_EQ(server.count(), 0u);
    ASSERT_EQ(testServer.count(), 1u);
    EXPECT_TRUE(testServer.last()->signatureOk);
}


// A request refused for its session renews it only while that session is the
// live one. r1 leaves with s1 and is slow: the session is renewed s1 -> s2
// meanwhile (or s1 just ended at the server) and r3 leaves with s2. A late
// refusal of s1 renews nothing, so s2 stays live and the requests that carry
// it go through; a refusal of the live session renews it once. The server
// holds the replies to order the race.
TEST_F(EnvelopeTest, ARefusalRenewsTheSessionOnlyWhileItIsTheLiveOne) {
    struct Case {
        const char* what;
        bool renewedMeanwhile;
        std::size_t renewalsAfterTheRefusal;
    };
    const Case cases[] = {
        {"renewed before the refusal came back", true, 0},
        {"the refused session is the live one", false, 1},
    };
    // Set by the test body and read by the server's hold predicate; atomic, so that the two may
    // run on different threads.
    std::atomic<bool> holdRenewals{false};
    server.on("V1.2", "17-1", [this](const testsupport::CommunityRequest&) {
        return Value{{"code", 0}, {"msg", "ok"}, {"data", {{"sid", server.sessions().open(42)}, {"uid", 42}}}};
    });
    server.onHeld(
        "V1.2", "17-2",
        [this](const testsupport::CommunityRequest& request) {
            // When the sid cannot be renewed there is no value, and the answer is the same 10029
            // refusal that an ordinary request gets.
            const auto renewed = server.sessions().renew(request.params.value("sid", std::string()));
            if (!renewed) return testsupport::FakeCommunityServer::refusal(10029, "登入过期");
            return Value{{"code", 0}, {"msg", "ok"}, {"data", {{"sid", *renewed}, {"uid", 42}}}};
        },
        [&holdRenewals](const testsupport::CommunityRequest&) { return holdRenewals.load(); });
    // Thread 1 is the slow request.
    server.onHeld(
        "V1.2", "2-3",
        [](const testsupport::CommunityRequest& request) {
            // A uid of 0 marks a request without a valid session at the server. The answer follows
            // the session state on arrival, even if the reply is then held back.
            return request.uid != 0 ? Value{{"code", 0}, {"msg", "ok"}, {"data", nullptr}}
                                    : testsupport::FakeCommunityServer::refusal(10029, "登入过期");
        },
        [](const testsupport::CommunityRequest& request) { return request.params["tid"] == 1; });
    // Reads the client's current sid at each call; the server may already have moved on to another
    // one.
    const auto liveSid = [] { return OVPostApiData::sharedInstance()->userInfo()->sid; };
    const auto deleteThread = [](std::int64_t tid, Outcome& out) {
        OVPostApiClient::deletePostWithTid(tid, 1, "", out.success(), out.failure());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signInAccount();
        bool signedIn = false;
        OVPostApiData::sharedInstance()->postLoginWithBlock(
            [&signedIn](bool success, const std::optional<std::string>&) { signedIn = success; });
        // The sign-in block writes to a local of this loop pass, so it has to finish before
        // signedIn is read.
        ASSERT_TRUE(testenv::settle());
        ASSERT_TRUE(signedIn);
        const std::string s1 = liveSid();
        if (c.renewedMeanwhile) {
            holdRenewals = true;
            // "17-1" replies are not held, so the wait for one held reply succeeds only if this
            // goes out as the renewal "17-2". The server has then replaced s1 while the client
            // still uses it.
            OVPostApiData::sharedInstance()->postLogin();
            ASSERT_TRUE(testenv::waitFor([&] { return server.http().heldCount() == 1; }));
        } else {
            ASSERT_TRUE(server.sessions().renew(s1));  // the server ends s1 by itself
        }
        Outcome r1;
        deleteThread(1, r1);
        // Two held replies are the renewal and r1, one is r1 alone. Waiting here makes sure that
        // r1 arrived with s1 before the client learns of s2.
        ASSERT_TRUE(testenv::waitFor([&] { return server.http().heldCount() == (c.renewedMeanwhile ? 2u : 1u); }));
        if (c.renewedMeanwhile) {
            holdRenewals = false;
            // Frees one reply only, so the refusal of r1 stays back until s2 is in use.
            server.http().release(1);  // the renewal's reply, held first
            ASSERT_TRUE(testenv::waitFor([&] { return liveSid() != s1; }));
            ASSERT_TRUE(testenv::settle());
            Outcome r3;
            deleteThread(3, r3);
            wait(r3);
            EXPECT_EQ(r3.raw()["code"], 0);
        }
        const std::string live = liveSid();
        // The first case has caused a "17-2" of its own by now, so the check below uses the
        // difference: 0 when the refusal came late, 1 when it hit the live session.
        const auto renewalsBefore = server.count("V1.2", "17-2");

        server.http().release();
        wait(r1);
        ASSERT_TRUE(testenv::settle());
        ASSERT_TRUE(r1.succeeded);
        EXPECT_EQ(r1.raw()["code"], 10029) << "the refusal still reaches the caller";
        EXPECT_EQ(server.count("V1.2", "17-2") - renewalsBefore, c.renewalsAfterTheRefusal);
        // The sid must stay the same exactly when no renewal was expected; this also catches a
        // session replaced by some way other than "17-2".
        EXPECT_EQ(liveSid() == live, c.renewalsAfterTheRefusal == 0);
        Outcome r4;
        // Any thread id but 1 will do, since replies for thread 1 are held.
        deleteThread(4, r4);
        wait(r4);
        EXPECT_EQ(r4.raw()["code"], 0) << "sent with the live session";
        // Ends the session so that the next case begins with a sign-in of its own; settle() keeps
        // late answers out of that case.
        OVSession::sharedInstance()->logout();
        ASSERT_TRUE(testenv::settle());
    }
}

}  // namespace
