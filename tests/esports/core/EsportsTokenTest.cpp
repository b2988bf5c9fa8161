// The esports token is the server's: the sign-in is trusted only for a
// session the community server confirms, the reply's token is what the app
// keeps and sends, and a refused token signs in again once.
#include "EsportsCommunitySignIn.h"
#include "EsportsFakeTest.h"
#include "ServerToken.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "esports/api/OVMatchApiClient.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/servers/EsportsFake.h"
#include "support/servers/ServerTokenKey.h"
#include "support/fakes/FakeCommunityServer.h"

namespace {

using esportstest::EsportsFakeTest;

class EsportsTokenTest : public EsportsFakeTest {
protected:
    Ref<OVPostApiData> session() { return OVPostApiData::sharedInstance(); }
    struct Outcome {
        int successes = 0;
        Ref<NSError> error;
    };
    void queryAccount(Outcome& outcome) {
        OVMatchApiClient::queryEsportAccountInfoWithSuccess(
            [&outcome](const Ref<HTTPRequestOperation>&, const Ref<NSObject>&) { ++outcome.successes; },
            [&outcome](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) { outcome.error = error; });
        testenv::settle();
    }
};

TEST_F(EsportsTokenTest, TheAppKeepsTheTokenTheServerSignedForTheConfirmedPlayer) {
    ASSERT_TRUE(signIn(42));
    const auto token = session()->esportToken();
    ASSERT_TRUE(token && !token->empty());
    const auto content = ServerToken::verify(*token, testsupport::ServerTokenKey::key());
    ASSERT_TRUE(content) << *token;
    EXPECT_EQ(content->uid, 42);
    EXPECT_GT(content->expiry, static_cast<std::int64_t>(RunLoop::main().now()));
    // Handed out only for the signed-in player.
    EXPECT_EQ(OVMatchApiClient::getTokenForEsportWithUid(42), *token);
    EXPECT_EQ(OVMatchApiClient::getTokenForEsportWithUid(43), "");
    const auto info = OVMatchApiClient::getTokenInfoForEsportWithUid(42);
    EXPECT_EQ(info.token, *token);
    EXPECT_EQ(info.timeInterval, static_cast<std::int64_t>(RunLoop::main().now()));
}

TEST_F(EsportsTokenTest, ASessionTheCommunityServerDidNotHandOutGetsNoToken) {
    const char* forged[] = {"sid-42", "", "42", "\"){x}"};
    for (const char* sid : forged) {
        ASSERT_TRUE(fake().reseedAt(RunLoop::main().now()));
        signInCommunityOnly(42);
        session()->userInfo()->sid = sid;
        session()->esportPossLogin();
        testenv::settle();
        EXPECT_FALSE(session()->isEsportPossLogin()) << sid;
        EXPECT_EQ(session()->esportToken(), std::string()) << sid;
        const Value events = fake().records()["events"];
        ASSERT_EQ(events.size(), 1u) << events.dump();
        EXPECT_EQ(events[0]["kind"], "signin-refused") << sid;
    }
}

TEST_F(EsportsTokenTest, AnExpiredTokenSignsInAgainOnceAndTheOperationGoesThrough) {
    ASSERT_TRUE(signIn(42));
    const std::string first = *session()->esportToken();
    // Two hours on: the token expired at the fake.
    ASSERT_TRUE(fake().setClock(RunLoop::main().now() + 7200));
    const auto before = requests().size();
    Outcome outcome;
    queryAccount(outcome);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_FALSE(outcome.error);
    const auto fields = rootFields();
    EXPECT_EQ(std::vector<std::string>(fields.begin() + static_cast<long>(before), fields.end()),
              (std::vector<std::string>{"user", "userLogin", "user", "user"}));
    ASSERT_TRUE(session()->esportToken());
    EXPECT_NE(*session()->esportToken(), first);
    // The account query went out again with the new token, in the same place.
    const Value last = requests().back()["fields"][0];
    const Value again = requests()[requests().size() - 2]["fields"][0];
    EXPECT_TRUE(last["name"] == "user" && again["name"] == "user");
    const std::string sent = fake().recordedSecret(*session()->esportToken());
    EXPECT_TRUE(last["args"]["token"] == sent || again["args"]["token"] == sent);
}

TEST_F(EsportsTokenTest, RefusedAndNoNewSignInFailsClearlyWithoutLooping) {
    ASSERT_TRUE(signIn(42));
    ASSERT_TRUE(fake().setClock(RunLoop::main().now() + 7200));
    // The community session ended meanwhile: the new sign-in is refused.
    session()->userInfo()->sid = "ended";
    const auto before = requests().size();
    Outcome outcome;
    queryAccount(outcome);
    EXPECT_EQ(outcome.successes, 0);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain(), OVEsportGraphQL::kErrorDomain);
    EXPECT_EQ(outcome.error->code(), OVEsportGraphQL::kErrorTokenRefused);
    EXPECT_EQ(requests().size(), before + 2);  // the refused query and one sign-in
    EXPECT_FALSE(session()->isEsportPossLogin());
}

// The app slept past the token's hour and the community session's idle
// limit: the refused token's new sign-in is refused too, so the session is
// renewed ("17-2" is refused for the ended session, then "17-1"), the
// esports server signs the app in again and the operation goes through.
TEST_F(EsportsTokenTest, AfterTheTokenAndTheSessionEndedTheAppRenewsBothAndCarriesOn) {
    esportstest::EsportsCommunitySignIn signIns;
    auto& community = signIns.community();
    ASSERT_TRUE(signIns.signIn());
    const std::string firstSid = session()->userInfo()->sid;
    const std::string firstToken = *session()->esportToken();

    // Three hours on, on every server's clock.
    RunLoop::main().advance(3 * 3600);
    ASSERT_TRUE(fake().setClock(RunLoop::main().now()));
    EXPECT_FALSE(community.sessions().uidOf(firstSid));
    const auto renewalsBefore = community.count("V1.2", "17-2");
    const auto signInsBefore = community.count("V1.2", "17-1");
    Outcome outcome;
    queryAccount(outcome);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(community.count("V1.2", "17-2"), renewalsBefore + 1);
    EXPECT_EQ(community.count("V1.2", "17-1"), signInsBefore + 1);
    ASSERT_TRUE(session()->userInfo() && session()->esportToken());
    EXPECT_NE(session()->userInfo()->sid, firstSid);
    EXPECT_NE(*session()->esportToken(), firstToken);
    EXPECT_TRUE(session()->isEsportPossLogin());
}

}  // namespace
