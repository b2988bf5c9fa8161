// Requests that arrive while the esports sign-in is idle, renewing the
// community session or signing in: each waits on the one sign-in in the air
// (while renewing: the renewal, then the one sign-in that follows it) and
// goes through when it succeeds. A refusal after the renewal, a failed
// renewal, a sign-in without a reply and sign-out in any state fail every
// waiter once, each with its own reason; nothing late lands afterwards, and
// after a failed renewal the next need renews again. Only a refusal renews.
#include <gmock/gmock.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EsportsCommunitySignIn.h"
#include "EsportsFakeTest.h"
#include "community/OVPostApiData.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVSession.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CommunitySessions.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "support/servers/HttpTestServer.h"

namespace {

using esportstest::CommunityHealth;
using esportstest::EsportsFakeTest;

// Ninety minutes end the esports token only; three hours also end the
// community session (two hours unused).
constexpr double kTokenEnded = 90 * 60;
constexpr double kTokenAndSessionEnded = 3 * 3600;

// An account query (a request with the stored token), the chat whose broker
// refused the token (it asks esportSignInAgain, as OVChatMessageManager
// does), or a sign-in asked for (the guess page's "sign in" tap).
enum class Arrival { Query, Chat, SignIn };

// Where the sign-in is when the arrivals after the first come.
enum class Phase { Idle, RenewingSession, SigningIn };

// What one arrival heard.
struct Heard {
    int successes = 0;
    int failures = 0;
    Ref<NSError> error;
    std::optional<std::string> chatToken;
};

class EsportsSignInStatesTest : public EsportsFakeTest {
protected:
    void SetUp() override {
        EsportsFakeTest::SetUp();
        signIns_.emplace();
    }
    void TearDown() override {
        signIns_.reset();
        EsportsFakeTest::TearDown();
    }

    Ref<OVPostApiData> session() { return OVPostApiData::sharedInstance(); }
    esportstest::EsportsCommunitySignIn& signIns() { return *signIns_; }
    testsupport::FakeCommunityServer& community() { return signIns().community(); }

    // Signs player 42 in (community, then esports) and lets `seconds` pass on every clock.
    void signInAndSleep(double seconds) {
        ASSERT_TRUE(signIns().signIn());
        RunLoop::main().advance(seconds);
        ASSERT_TRUE(fake().setClock(RunLoop::main().now()));
    }

    // Starts `arrival`; what it hears lands in a new entry of heard_.
    Heard& arrive(Arrival arrival) {
        Heard& heard = heard_.emplace_back();
        switch (arrival) {
            case Arrival::Query:
                OVMatchApiClient::queryEsportAccountInfoWithSuccess(
                    [&heard](const Ref<HTTPRequestOperation>&, const Ref<NSObject>&) { ++heard.successes; },
                    [&heard](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
                        ++heard.failures;
                        heard.error = error;
                    });
                break;
            case Arrival::Chat:
                session()->esportSignInAgain([&heard](const std::optional<std::string>& token,
                                                      const Ref<NSError>& error) {
                    ++(token ? heard.successes : heard.failures);
                    heard.chatToken = token;
                    heard.error = error;
                });
                break;
            case Arrival::SignIn:
                session()->esportPossLoginWithBlock([&heard](bool success, const std::optional<std::string>&) {
                    ++(success ? heard.successes : heard.failures);
                });
                break;
        }
        return heard;
    }

    // Esports sign-ins ("userLogin") the fake received from its `from`th request on.
    std::size_t esportsSignIns(std::size_t from) {
        std::size_t count = 0;
        for (const auto& request : requests(from)) {
            for (const auto& field : request["fields"]) count += field["name"] == "userLogin" ? 1 : 0;
        }
        return count;
    }

    // Community sign-ins of each kind from `from` (fresh "17-1", renewal "17-2") on.
    std::pair<std::size_t, std::size_t> communitySignIns(std::pair<std::size_t, std::size_t> from = {0, 0}) {
        return {community().count("V1.2", "17-1") - from.first, community().count("V1.2", "17-2") - from.second};
    }

    // Nothing is sent to either server while two minutes pass: no retry of
    // its own, no loop.
    void expectNothingTriedAgain() {
        const auto settledRequests = requests().size();
        const auto settledCommunity = community().count();
        RunLoop::main().advance(130);
        testenv::settle();
        EXPECT_EQ(requests().size(), settledRequests);
        EXPECT_EQ(community().count(), settledCommunity);
    }

    // The app's esports requests go to `url` (every environment) instead of the fake.
    static void pointEsportsAt(const std::string& url) {
        for (const int env : {-1, 0, 1, 2, 3}) DeploymentSettings::shared().setString(env, "kEsportApiUrl", url);
    }

    // Ends the player's run: the next one starts without a cached session.
    void signOutAndForget() {
        OVSession::sharedInstance()->logout();
        testenv::settle();
        heard_.clear();
        OVPostApiData::resetSharedInstanceForTesting();
    }

    std::deque<Heard> heard_;

private:
    std::optional<esportstest::EsportsCommunitySignIn> signIns_;
};

TEST_F(EsportsSignInStatesTest, RequestsInEveryStateWaitForTheOneSignInAndAllGoThrough) {
    struct Case {
        const char* what;
        Phase phase;
        std::vector<Arrival> arrivals;
        std::size_t esportsSignIns;  // the refused one with the ended session, and the one after the renewal
        std::size_t renewals;
    };
    using enum Arrival;
    const std::vector<Case> cases = {
        {"idle: three queries, one after another", Phase::Idle, {Query, Query, Query}, 2, 1},
        {"renewing: two queries", Phase::RenewingSession, {Query, Query}, 2, 1},
        {"renewing: three queries", Phase::RenewingSession, {Query, Query, Query}, 2, 1},
        {"renewing: the chat, then a query", Phase::RenewingSession, {Chat, Query}, 2, 1},
        {"renewing: a query, then the chat and a sign-in", Phase::RenewingSession, {Query, Chat, SignIn}, 2, 1},
        {"signing in: two queries", Phase::SigningIn, {Query, Query}, 1, 0},
        {"signing in: three queries", Phase::SigningIn, {Query, Query, Query}, 1, 0},
        {"signing in: the chat, then a query and a sign-in", Phase::SigningIn, {Chat, Query, SignIn}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signInAndSleep(c.phase == Phase::SigningIn ? kTokenEnded : kTokenAndSessionEnded);
        const std::string firstToken = session()->esportToken().value_or("");
        const auto requestsBefore = requests().size();
        const auto renewalsBefore = community().count("V1.2", "17-2");
        if (c.phase == Phase::RenewingSession) signIns().holdRenewals(true);
        if (c.phase == Phase::SigningIn) signIns().holdSessionChecks(true);

        arrive(c.arrivals.front());
        testenv::settle();
        if (c.phase != Phase::Idle) {
            ASSERT_EQ(signIns().held(), 1u);
            EXPECT_TRUE(session()->isEsportLogining());
        }
        for (std::size_t i = 1; i < c.arrivals.size(); ++i) {
            arrive(c.arrivals[i]);
            if (c.phase == Phase::Idle) testenv::settle();
        }
        testenv::settle();
        signIns().release();
        testenv::settle();

        ASSERT_TRUE(session()->isEsportPossLogin());
        const auto token = session()->esportToken();
        ASSERT_TRUE(token && !token->empty());
        EXPECT_NE(*token, firstToken);
        for (std::size_t i = 0; i < heard_.size(); ++i) {
            const Heard& heard = heard_[i];
            EXPECT_EQ(heard.successes, 1) << "arrival " << i;
            EXPECT_EQ(heard.failures, 0) << "arrival " << i << ": "
                                         << (heard.error ? heard.error->localizedDescription() : "");
            if (c.arrivals[i] == Chat) {
                EXPECT_EQ(heard.chatToken, token) << "arrival " << i;
            }
        }
        EXPECT_EQ(esportsSignIns(requestsBefore), c.esportsSignIns);
        EXPECT_EQ(community().count("V1.2", "17-2") - renewalsBefore, c.renewals);
        signOutAndForget();
    }
}

// The renewal succeeds but the esports server refuses the new session too:
// every waiter fails once and nothing is tried again.
TEST_F(EsportsSignInStatesTest, ARefusalAfterTheRenewalFailsEveryWaiterWithoutAnotherTry) {
    signInAndSleep(kTokenAndSessionEnded);
    const auto requestsBefore = requests().size();
    const auto renewalsBefore = community().count("V1.2", "17-2");
    const auto freshSignInsBefore = community().count("V1.2", "17-1");
    signIns().confirmNewSessions(false);
    signIns().holdRenewals(true);
    const Heard& first = arrive(Arrival::Query);
    testenv::settle();
    ASSERT_EQ(signIns().held(), 1u);
    const Heard& second = arrive(Arrival::Query);
    const Heard& chat = arrive(Arrival::Chat);
    const Heard& tap = arrive(Arrival::SignIn);
    testenv::settle();
    signIns().release();
    testenv::settle();

    for (const Heard* query : {&first, &second}) {
        EXPECT_EQ(query->successes, 0);
        ASSERT_EQ(query->failures, 1);
        ASSERT_TRUE(query->error);
        EXPECT_EQ(query->error->domain(), OVEsportGraphQL::kErrorDomain);
        EXPECT_EQ(query->error->code(), OVEsportGraphQL::kErrorTokenRefused);
    }
    EXPECT_EQ(chat.failures, 1);
    EXPECT_FALSE(chat.chatToken);
    // A failed sign-in tells the one who asked nothing (the "sign in" view stays).
    EXPECT_EQ(tap.successes + tap.failures, 0);
    EXPECT_FALSE(session()->isEsportPossLogin());
    EXPECT_EQ(session()->esportToken(), std::string());
    EXPECT_EQ(esportsSignIns(requestsBefore), 2u);
    EXPECT_EQ(community().count("V1.2", "17-2") - renewalsBefore, 1u);
    EXPECT_EQ(community().count("V1.2", "17-1") - freshSignInsBefore, 1u);

    expectNothingTriedAgain();
}

TEST_F(EsportsSignInStatesTest, SignOutInAnyStateFailsTheWaitersAndDropsTheLateReplies) {
    for (const Phase phase : {Phase::RenewingSession, Phase::SigningIn}) {
        SCOPED_TRACE(phase == Phase::RenewingSession ? "renewing" : "signing in");
        signInAndSleep(phase == Phase::SigningIn ? kTokenEnded : kTokenAndSessionEnded);
        if (phase == Phase::RenewingSession) signIns().holdRenewals(true);
        if (phase == Phase::SigningIn) signIns().holdSessionChecks(true);
        const Heard& query = arrive(Arrival::Query);
        testenv::settle();
        ASSERT_EQ(signIns().held(), 1u);
        const Heard& chat = arrive(Arrival::Chat);
        const Heard& tap = arrive(Arrival::SignIn);
        testenv::settle();

        OVSession::sharedInstance()->logout();
        testenv::settle();
        const Heard& chatAfter = arrive(Arrival::Chat);
        testenv::settle();
        // Each hears that the player signed out, not that a server refused.
        for (const Heard* waiter : {&query, &chat, &chatAfter}) {
            EXPECT_EQ(waiter->failures, 1);
            ASSERT_TRUE(waiter->error);
            EXPECT_EQ(waiter->error->domain(), OVEsportGraphQL::kErrorDomain);
            EXPECT_EQ(waiter->error->code(), OVEsportGraphQL::kErrorSignedOut)
                << waiter->error->localizedDescription();
        }
        EXPECT_EQ(query.successes + chat.successes + chatAfter.successes + tap.successes + tap.failures, 0);

        const auto requestsBefore = requests().size();
        const auto communityBefore = community().count();
        signIns().release();
        testenv::settle();
        EXPECT_FALSE(session()->userInfo());
        EXPECT_FALSE(session()->isEsportPossLogin());
        EXPECT_FALSE(session()->esportToken());
        EXPECT_FALSE(session()->esportUserInfo());
        EXPECT_FALSE(session()->isEsportLogining());
        EXPECT_EQ(requests().size(), requestsBefore);
        EXPECT_EQ(community().count(), communityBefore);
        EXPECT_EQ(query.successes + chat.successes + chatAfter.successes + tap.successes, 0);
        signOutAndForget();
    }
}

// Only a refusal (a numeric status other than 0) says the community session
// may have ended. A sign-in reply that neither signs in nor refuses (a faulty
// esports server) or no reply at all renews nothing, since a renewal would
// end the session under the community requests that carry it: the waiters
// fail and hear that the sign-in went unanswered, and the session lives on.
TEST_F(EsportsSignInStatesTest, OnlyARefusedSignInRenewsTheSession) {
    struct Case {
        const char* what;
        testsupport::CannedReply reply;
        long error;
        std::size_t renewals;
        bool nobodyListens = false;
    };
    const auto json = [](int status, const char* body) {
        return testsupport::CannedReply{status, "application/json", body};
    };
    using enum OVEsportGraphQL::ErrorCode;
    const std::vector<Case> cases = {
        {"refused", json(200, R"({"data":{"res":{"status":1,"msg":"登录已过期"}}})"), kErrorTokenRefused, 1},
        {"data null", json(200, R"({"data":null})"), kErrorSignInUnanswered, 0},
        {"res null", json(200, R"({"data":{"res":null}})"), kErrorSignInUnanswered, 0},
        {"status as text", json(200, R"({"data":{"res":{"status":"1","msg":"登录已过期"}}})"), kErrorSignInUnanswered,
         0},
        {"status as a fraction",
         json(200, R"({"data":{"res":{"status":0.5,"msg":"登录成功","token":"half-token","account":1}}})"),
         kErrorSignInUnanswered, 0},
        {"accepted without a token", json(200, R"({"data":{"res":{"status":0,"msg":"登录成功"}}})"),
         kErrorSignInUnanswered, 0},
        {"errors only", json(200, R"({"errors":[{"message":"internal"}]})"), kErrorSignInUnanswered, 0},
        {"a list", json(200, "[]"), kErrorSignInUnanswered, 0},
        {"not JSON", {200, "text/html", "<html>busy</html>"}, kErrorSignInUnanswered, 0},
        {"a server error", json(502, ""), kErrorSignInUnanswered, 0},
        {"nobody listens", {}, kErrorSignInUnanswered, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(signIns().signIn());
        const std::string sid = session()->userInfo()->sid;
        testsupport::HttpTestServer esports;
        esports.reply("POST", "/api/graphql", c.reply);
        const testsupport::ClosedLoopbackPort closed;
        pointEsportsAt(c.nobodyListens ? "http://127.0.0.1:" + std::to_string(closed.port()) + "/api/graphql"
                                       : esports.url("/api/graphql"));
        const auto communityBefore = communitySignIns();

        const Heard& chat = arrive(Arrival::Chat);
        testenv::settle();

        EXPECT_EQ(chat.successes, 0);
        ASSERT_EQ(chat.failures, 1);
        ASSERT_TRUE(chat.error);
        EXPECT_EQ(chat.error->domain(), OVEsportGraphQL::kErrorDomain);
        EXPECT_EQ(chat.error->code(), c.error) << chat.error->localizedDescription();
        EXPECT_FALSE(session()->isEsportPossLogin());
        EXPECT_FALSE(session()->isEsportLogining());
        EXPECT_EQ(communitySignIns(communityBefore), std::make_pair(std::size_t{0}, c.renewals));
        if (!c.nobodyListens) {
            EXPECT_EQ(esports.requestCount(), 1 + c.renewals) << "the renewed session signs in once";
        }
        if (c.renewals == 0) {
            EXPECT_EQ(session()->userInfo()->sid, sid);
            EXPECT_EQ(community().sessions().uidOf(sid), 42) << "the session still serves the community requests";
        }
        fake().pointSettings();
        signOutAndForget();
    }
}

// The community server fails the renewal (it refuses it, or cannot be
// reached): every waiter fails once and hears that the community failed, not
// the esports server, and what the community server or the transport said.
// Once the server is well, the next need renews the session again, whoever
// asks: a query without a token waits for the sign-in it starts and is
// served, the chat gets its token, the tap signs in; the success the chat
// connects on is posted, and the next query is served.
TEST_F(EsportsSignInStatesTest, AFailedRenewalFailsTheWaitersOnceAndTheNextNeedRenewsAgain) {
    struct Case {
        const char* what;
        CommunityHealth outage;
        std::vector<Arrival> during;
        Arrival next;
    };
    using enum Arrival;
    const std::vector<Case> cases = {
        {"refused: a query and the chat, then a query", CommunityHealth::Refusing, {Query, Chat}, Query},
        {"unreachable: a query and the chat, then a query", CommunityHealth::Unreachable, {Query, Chat}, Query},
        {"refused: a sign-in, then the chat", CommunityHealth::Refusing, {SignIn}, Chat},
        {"unreachable: the chat, then a sign-in", CommunityHealth::Unreachable, {Chat}, SignIn},
    };
    int successesPosted = 0;
    NSNotificationCenter::defaultCenter().addObserver(this, messageTypeOfEsportPossLoginSuccess,
                                                      [&](const NSNotification&) { ++successesPosted; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signInAndSleep(kTokenAndSessionEnded);
        const auto endedToken = session()->esportToken();
        successesPosted = 0;
        signIns().setHealth(c.outage);
        const auto requestsBefore = requests().size();
        const auto communityBefore = communitySignIns();
        for (const Arrival arrival : c.during) arrive(arrival);
        testenv::settle();

        for (std::size_t i = 0; i < c.during.size(); ++i) {
            const Heard& heard = heard_[i];
            EXPECT_EQ(heard.successes, 0) << "arrival " << i;
            // A failed sign-in tells the one who tapped nothing (the "sign in" view stays).
            EXPECT_EQ(heard.failures, c.during[i] == SignIn ? 0 : 1) << "arrival " << i;
            if (c.during[i] == SignIn) continue;
            ASSERT_TRUE(heard.error) << "arrival " << i;
            EXPECT_EQ(heard.error->domain(), OVEsportGraphQL::kErrorDomain);
            EXPECT_EQ(heard.error->code(), OVEsportGraphQL::kErrorSessionNotRenewed)
                << "arrival " << i << ": " << heard.error->localizedDescription();
            // The community server's message, or what the transport said.
            EXPECT_THAT(heard.error->localizedDescription(),
                        ::testing::StartsWith(OVEsportGraphQL::sessionNotRenewedError(
                                                  c.outage == CommunityHealth::Refusing ? "抱歉，系统繁忙,请稍后再试"
                                                                                        : "Could not connect to the server.")
                                                  ->localizedDescription()))
                << "arrival " << i;
        }
        EXPECT_EQ(session()->esportToken(), std::string());
        EXPECT_FALSE(session()->isEsportPossLogin());
        EXPECT_FALSE(session()->isEsportLogining());
        EXPECT_EQ(esportsSignIns(requestsBefore), 1u) << "refused with the ended session";
        if (c.outage == CommunityHealth::Refusing) {
            EXPECT_EQ(communitySignIns(communityBefore), std::make_pair(std::size_t{1}, std::size_t{1}))
                << "the renewal, refused, then a fresh sign-in, refused";
        }
        // Nothing is tried again until something needs the sign-in.
        expectNothingTriedAgain();
        EXPECT_EQ(successesPosted, 0);

        signIns().setHealth(CommunityHealth::Well);
        const auto wellCommunity = communitySignIns();
        const auto wellRequests = requests().size();
        const Heard& next = arrive(c.next);
        testenv::settle();
        EXPECT_EQ(next.successes, 1);
        EXPECT_EQ(next.failures, 0) << (next.error ? next.error->localizedDescription() : "");
        ASSERT_TRUE(session()->isEsportPossLogin());
        const auto token = session()->esportToken();
        ASSERT_TRUE(token && !token->empty());
        EXPECT_NE(token, endedToken);
        if (c.next == Chat) {
            EXPECT_EQ(next.chatToken, token);
        }
        EXPECT_EQ(successesPosted, 1);
        // The failed renewal forgot the cached session: one fresh sign-in.
        EXPECT_EQ(communitySignIns(wellCommunity), std::make_pair(std::size_t{1}, std::size_t{0}));
        EXPECT_EQ(esportsSignIns(wellRequests), 2u) << "refused with the ended session, then with the new one";
        const Heard& query = arrive(Query);
        testenv::settle();
        EXPECT_EQ(query.successes, 1);
        EXPECT_EQ(query.failures, 0) << (query.error ? query.error->localizedDescription() : "");
        signOutAndForget();
    }
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

// A query that finds no token (an earlier sign-in failed) waits for the
// sign-in it starts: refused with the ended session, that renews it, and the
// query goes with the new token. So does the next one, without a sign-in.
TEST_F(EsportsSignInStatesTest, ATokenlessQueryWaitsForTheSignInThatRenewsTheEndedSession) {
    signInAndSleep(kTokenAndSessionEnded);
    session()->esportLoginFail();
    const auto requestsBefore = requests().size();
    const auto communityBefore = communitySignIns();
    const Heard& first = arrive(Arrival::Query);
    testenv::settle();
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(first.failures, 0) << (first.error ? first.error->localizedDescription() : "");
    EXPECT_EQ(esportsSignIns(requestsBefore), 2u);
    EXPECT_EQ(communitySignIns(communityBefore), std::make_pair(std::size_t{1}, std::size_t{1}))
        << "the renewal of the ended session, refused, then a fresh sign-in";
    ASSERT_TRUE(session()->isEsportPossLogin());

    const Heard& second = arrive(Arrival::Query);
    testenv::settle();
    EXPECT_EQ(second.successes, 1);
    EXPECT_EQ(second.failures, 0) << (second.error ? second.error->localizedDescription() : "");
    EXPECT_EQ(esportsSignIns(requestsBefore), 2u);
}

// A request with the stored token finds none (an earlier sign-in failed) while
// the chat's sign-in renews the session: it waits for that sign-in, starts
// none with the ended session that would fail the chat's wait, and goes with
// the new token.
TEST_F(EsportsSignInStatesTest, ATokenlessRequestWhileRenewingWaitsForTheRenewedSignIn) {
    signInAndSleep(kTokenAndSessionEnded);
    session()->esportLoginFail();
    ASSERT_EQ(session()->esportToken(), std::string());
    signIns().holdRenewals(true);
    const auto requestsBefore = requests().size();
    const Heard& chat = arrive(Arrival::Chat);
    testenv::settle();
    ASSERT_EQ(signIns().held(), 1u);
    const Heard& query = arrive(Arrival::Query);
    testenv::settle();
    EXPECT_EQ(query.successes + query.failures, 0);
    EXPECT_EQ(esportsSignIns(requestsBefore), 1u) << "only the chat's, refused with the ended session";

    signIns().release();
    testenv::settle();
    EXPECT_EQ(query.successes, 1);
    EXPECT_EQ(query.failures, 0) << (query.error ? query.error->localizedDescription() : "");
    EXPECT_EQ(chat.successes, 1);
    EXPECT_EQ(chat.chatToken, session()->esportToken());
    EXPECT_TRUE(session()->isEsportPossLogin());
    EXPECT_EQ(esportsSignIns(requestsBefore), 2u);
}

}  // namespace
