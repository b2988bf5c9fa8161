// The esports sign-in the community session runs: its order, the location it
// sends, the failure path and sign-out.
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
#include "support/TestEnvironment.h"

namespace {

using esportstest::EsportsFakeTest;

class EsportsSignInTest : public EsportsFakeTest {
protected:
    Ref<OVPostApiData> session() { return OVPostApiData::sharedInstance(); }
    struct Outcome {
        int successes = 0;
        int failures = 0;
    };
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
    const auto fix = tool->location()->coordinate();

    bool posted = false;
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
    EXPECT_EQ(login["args"]["sid"], fake().recordedSecret(session()->userInfo()->sid));
    EXPECT_FALSE(login["args"].contains("token"));
    EXPECT_EQ(login["args"]["username"], "青锋");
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

TEST_F(EsportsSignInTest, WithoutAFixBothCoordinatesAreZeroWithSixDecimals) {
    ASSERT_TRUE(signIn(42));
    const std::string document = requests()[0]["document"];
    EXPECT_NE(document.find("latitude:0.000000,longitude:0.000000"), std::string::npos) << document;
}

TEST_F(EsportsSignInTest, AfterAFailedSignInStoredTokenOperationsFailAtOnceAndOneNewSignInStarts) {
    signInCommunityOnly(42);
    // A session id the community server does not know: the sign-in is refused.
    const std::string sid = session()->userInfo()->sid;
    session()->userInfo()->sid = "sid-42";
    session()->esportPossLogin();
    testenv::settle();
    ASSERT_FALSE(session()->isEsportPossLogin());
    ASSERT_EQ(session()->esportToken(), std::string());
    ASSERT_EQ(requests().size(), 1u);
    session()->userInfo()->sid = sid;

    Outcome account;
    Outcome activity;
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(countSuccess(account), countFailure(account));
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(countSuccess(account), countFailure(account));
    OVMatchApiClient::esportFirstVisitActivityWithSuccess(countSuccess(activity), countFailure(activity));
    // Failures arrive on the main queue, never inside the call.
    EXPECT_EQ(account.failures + activity.failures, 0);
    EXPECT_TRUE(session()->isEsportLogining());
    testenv::settle();
    EXPECT_EQ(account.failures, 2);
    EXPECT_EQ(activity.failures, 1);
    EXPECT_EQ(account.successes + activity.successes, 0);
    // No account or activity request went out; one new sign-in did, then the profile.
    EXPECT_EQ(rootFields(), (std::vector<std::string>{"userLogin", "userLogin", "user"}));
    EXPECT_TRUE(session()->isEsportPossLogin());

    Outcome again;
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(countSuccess(again), countFailure(again));
    testenv::settle();
    EXPECT_EQ(again.successes, 1);
    EXPECT_EQ(rootFields().back(), "user");
}

TEST_F(EsportsSignInTest, SignOutClearsTheEsportsStateAndStartsNoSignIn) {
    signInCommunityOnly(42);
    session()->esportPossLogin();
    testenv::settle();
    ASSERT_TRUE(session()->esportUserInfo());
    OVSession::sharedInstance()->logout();
    EXPECT_FALSE(session()->isEsportPossLogin());
    EXPECT_FALSE(session()->esportToken());
    EXPECT_FALSE(session()->esportUserInfo());

    const auto before = requests().size();
    Outcome account;
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(countSuccess(account), countFailure(account));
    testenv::settle();
    EXPECT_EQ(account.failures, 1);
    EXPECT_EQ(requests().size(), before);
}


}  // namespace
