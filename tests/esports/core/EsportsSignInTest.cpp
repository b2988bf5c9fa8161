// The esports sign-in the community session runs: its order, the location it
// sends, the failure path and sign-out.
#include <algorithm>

#include "6_util/OVLocateTool.h"
#include "EsportsFakeTest.h"
#include "community/OVPostApiData.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/NSDate.h"
#include "session/OVSession.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CommunitySessions.h"
#include "support/servers/EsportsFake.h"

namespace {

using esportstest::EsportsFakeTest;

// Runs the community session object against the esports fake, then checks both what the app keeps
// and which requests the fake recorded. The tests follow one order: put a community user in place,
// start the esports sign-in, let testenv::settle() carry the replies through the main queue, and
// only then read the state. An accepted sign-in is two requests, userLogin and then the player's
// own user query. Recorded requests are read back by position, so an extra call early in a test
// shifts the indexes and totals that its later checks rely on.
class EsportsSignInTest : public EsportsFakeTest {
protected:
    // Fetched anew on each call and not kept in the fixture, because the table test below resets
    // the shared instance for each row and a stored reference would go on pointing at the old one.
    Ref<OVPostApiData> session() { return OVPostApiData::sharedInstance(); }
    // Counters and not flags, so that a callback run twice for one operation shows up as 2.
    struct Outcome {
        int successes = 0;
        int failures = 0;
    };
    // The callback holds the Outcome by reference, so the Outcome has to outlive the request. The
    // tests keep it as a local and settle before leaving its scope.
    OVEsportGraphQL::Success countSuccess(Outcome& outcome) {
        return [&outcome](const Ref<HTTPRequestOperation>&, const Ref<NSObject>&) { ++outcome.successes; };
    }
    OVEsportGraphQL::Failure countFailure(Outcome& outcome) {
        return [&outcome](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { ++outcome.failures; };
    }
};

TEST_F(EsportsSignInTest, SignInSendsTheLastFixThenLoadsTheOwnFullProfile) {
    auto tool = OVLocateTool::instance();
    RunLoop::main().runDue();
    CLLocationManager::deliverLocations(
        {New<CLLocation>(CLLocationCoordinate2D{36.0612, 103.8341}, 0, 10, -1, -1, -1, NSDate::now())});
    RunLoop::main().runDue();
    ASSERT_TRUE(tool->location());
    // The expected coordinates are read back from the tool and not taken from the literals above,
    // so the test compares the request with what the app really holds.
    const auto fix = tool->location()->coordinate();

    bool posted = false;
    // Registered before the sign-in starts, since a notification posted while settling would
    // otherwise be missed. It is removed right after settling because the block refers to the
    // local flag.
    NSNotificationCenter::defaultCenter().addObserver(this, messageTypeOfEsportPossLoginSuccess,
                                                      [&](const NSNotification&) { posted = true; });
    signInCommunityOnly(42, "青锋");
    session()->esportPossLogin();
    testenv::settle();
    NSNotificationCenter::defaultCenter().removeObserver(this);

    EXPECT_TRUE(posted);
    EXPECT_TRUE(session()->isEsportPossLogin());
    EXPECT_EQ(rootFields(), (std::vector<std::string>{"userLogin", "user"}));
    const Value login = requests()[0]["fields"][0];
    EXPECT_EQ(login["alias"], "res");
    // The fake's records don't hold the plain session id, so the expected value goes through
    // recordedSecret() before it is compared.
    EXPECT_EQ(login["args"]["sid"], fake().recordedSecret(session()->userInfo()->sid));
    EXPECT_FALSE(login["args"].contains("token"));
    EXPECT_EQ(login["args"]["username"], "青锋");
    // The request writes coordinates with six decimals, so rounding can shift a value by at most
    // 0.0000005, which stays inside the tolerance.
    EXPECT_NEAR(login["args"]["latitude"].get<double>(), fix.latitude, 1e-6);
    EXPECT_NEAR(login["args"]["longitude"].get<double>(), fix.longitude, 1e-6);
    EXPECT_EQ(requests()[1]["fields"][0]["args"]["uid"], 42);

    const auto user = session()->esportUserInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->uid, 42);
    EXPECT_EQ(user->name, "青锋");
    EXPECT_EQ(user->soulGold, 1000);
    EXPECT_EQ(user->account, 200);
    ASSERT_TRUE(user->city);
    // Private fields reach their owner.
    EXPECT_FALSE(user->telephone.empty());
}

// A player cannot name himself at sign-in: the name and avatar the request
// carries are not taken, only what the community server keeps, and of that
// only a name under the personal centre's rules and an http(s) avatar.
TEST_F(EsportsSignInTest, TheNameAndAvatarComeFromTheCommunityNotFromTheSignIn) {
    const std::string foreignAvatar = "https://attacker.example/qingfeng.png";
    const std::string ownAvatar = "http://127.0.0.1:1/avatars/own.png";
    // One row sets what the app sends (sentName, always with the foreign avatar) against what the
    // community keeps, and names what the player must end up with.
    struct Case {
        const char* what;
        std::int64_t uid;
        std::string sentName;
        std::optional<std::string> communityName;  // none: the community keeps no profile
        std::string communityAvatar;
        std::string shownName;
        bool ownAvatarShown;
    };
    const std::string longName(100000, 'x');
    // A refused or absent name is replaced by 玩家 followed by the uid, so uid 8803 is shown as
    // 玩家8803. Name and avatar are judged apart: the rows with a refused name still show the
    // community's avatar. The NUL row is joined from pieces because a plain literal would end at
    // the NUL when turned into a string.
    const std::vector<Case> cases = {
        {"a second 青锋 with a foreign avatar", 8801, "青锋", std::string("夜行者"), ownAvatar, "夜行者", true},
        {"no profile at the community", 8802, "青锋", std::nullopt, "", "玩家8802", false},
        {"right-to-left override", 8803, "\u202e锋青", std::string("\u202e锋青"), ownAvatar, "玩家8803", true},
        {"arabic letter mark", 8808, "\u061c青锋", std::string("\u061c青锋"), ownAvatar, "玩家8808", true},
        {"hangul filler", 8809, "\u3164", std::string("\u3164"), ownAvatar, "玩家8809", true},
        {"NUL inside", 8804, std::string("青") + '\0' + "锋", std::string("青") + '\0' + "锋", ownAvatar, "玩家8804", true},
        {"100,000 characters", 8805, longName, longName, ownAvatar, "玩家8805", true},
        {"a space inside", 8806, "青 锋", std::string("青 锋"), ownAvatar, "玩家8806", true},
        {"an avatar that is no web address", 8807, "霜刃", std::string("霜刃"), "javascript:alert(1)", "霜刃", false},
    };
    for (const auto& c : cases) {
        // Drops the previous row's signed-in state, so that the checks below can only pass through
        // this row's own sign-in.
        OVPostApiData::resetSharedInstanceForTesting();
        auto user = New<OVPostLoginUserInfo>();
        user->uid = c.uid;
        // The session is opened at the community, so every row's sign-in is accepted and only the
        // name and avatar differ.
        user->sid = testsupport::EsportsFake::communitySessions().open(c.uid);
        user->userName = c.sentName;
        user->photoUrl = foreignAvatar;
        // The profile has to be stored before the sign-in goes out. The row without a name skips
        // this and leaves the community with nothing to offer.
        if (c.communityName) testsupport::EsportsFake::communitySessions().setProfile(c.uid, *c.communityName, c.communityAvatar);
        session()->setUserInfo(user);
        session()->esportPossLogin();
        testenv::settle();
        ASSERT_TRUE(session()->isEsportPossLogin()) << c.what;
        const auto shown = session()->esportUserInfo();
        ASSERT_TRUE(shown) << c.what;
        EXPECT_EQ(shown->name, c.shownName) << c.what;
        EXPECT_NE(shown->avatar, foreignAvatar) << c.what;
        EXPECT_EQ(shown->avatar == ownAvatar, c.ownAvatarShown) << c.what;
    }
}

TEST_F(EsportsSignInTest, WithoutAFixBothCoordinatesAreZeroWithSixDecimals) {
    ASSERT_TRUE(signIn(42));
    const std::string document = requests()[0]["document"];
    // Searched in the raw document text, because parsed arguments are numbers and 0 could not be
    // told from 0.000000.
    EXPECT_NE(document.find("latitude:0.000000,longitude:0.000000"), std::string::npos) << document;
}

TEST_F(EsportsSignInTest, AfterAFailedSignInStoredTokenOperationsWaitForOneNewSignIn) {
    signInCommunityOnly(42);
    // A session id the community server does not know: the sign-in is refused.
    const std::string sid = session()->userInfo()->sid;
    session()->userInfo()->sid = "sid-42";
    session()->esportPossLogin();
    testenv::settle();
    ASSERT_FALSE(session()->isEsportPossLogin());
    // A refused sign-in leaves an empty token, while signing out leaves none at all, as the
    // sign-out test checks.
    ASSERT_EQ(session()->esportToken(), std::string());
    // The refusal is neither retried nor followed by the own-profile query.
    ASSERT_EQ(requests().size(), 1u);
    // With the valid id back in place, the next sign-in can succeed.
    session()->userInfo()->sid = sid;

    Outcome account;
    Outcome activity;
    // The same query is made twice on purpose: both callers must get their own answer, so two
    // successes are expected below.
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(countSuccess(account), countFailure(account));
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(countSuccess(account), countFailure(account));
    OVMatchApiClient::esportFirstVisitActivityWithSuccess(countSuccess(activity), countFailure(activity));
    // Answers arrive on the main queue, never inside the call.
    EXPECT_EQ(account.failures + activity.failures + account.successes + activity.successes, 0);
    // Already true before the loop has run, so the operations themselves began the sign-in and
    // wait for it.
    EXPECT_TRUE(session()->isEsportLogining());
    testenv::settle();
    EXPECT_EQ(account.successes, 2);
    EXPECT_EQ(activity.successes, 1);
    EXPECT_EQ(account.failures + activity.failures, 0);
    // One new sign-in went out, and the three operations only after it.
    const auto fields = rootFields();
    // Six in all: the refused userLogin, the new userLogin, the own profile, two account queries
    // and one attendActivity.
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 2),
              (std::vector<std::string>{"userLogin", "userLogin"}));
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "userLogin"), 2);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), "attendActivity"), 1);
    EXPECT_TRUE(session()->isEsportPossLogin());

    Outcome again;
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(countSuccess(again), countFailure(again));
    testenv::settle();
    EXPECT_EQ(again.successes, 1);
    EXPECT_EQ(rootFields().back(), "user");
    // Now that a token is held, the query goes straight out and adds one request to the six, with
    // no further userLogin.
    EXPECT_EQ(rootFields().size(), 7u);
}

TEST_F(EsportsSignInTest, SignOutClearsTheEsportsStateAndStartsNoSignIn) {
    signInCommunityOnly(42);
    session()->esportPossLogin();
    testenv::settle();
    ASSERT_TRUE(session()->esportUserInfo());
    OVSession::sharedInstance()->logout();
    // Checked without settling first: the state has to be gone when logout() returns.
    EXPECT_FALSE(session()->isEsportPossLogin());
    EXPECT_FALSE(session()->esportToken());
    EXPECT_FALSE(session()->esportUserInfo());

    const auto before = requests().size();
    Outcome account;
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(countSuccess(account), countFailure(account));
    testenv::settle();
    EXPECT_EQ(account.failures, 1);
    // The caller gets its failure without any request being sent, whereas after a refused sign-in
    // the same call starts a new one.
    EXPECT_EQ(requests().size(), before);
}


}  // namespace
