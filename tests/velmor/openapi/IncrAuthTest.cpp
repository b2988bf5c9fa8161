// Token renewal: a wider or a new permission list through the IM app or the
// web page, its outcome as velmorDidUpdate / velmorFailedUpdate, the usage
// report of a renewal through the IM app, and the permission question of a
// refused call leading to it.
#include <gtest/gtest.h>

#include "Common/Tools/KWDelayedBlock.h"
#include "Common/Tools/KWOError.h"
#include "OpenApi/OpenApi.h"
#include "OpenApi/VelmorIncrAuthLogic.h"
#include "OpenApiTestSupport.h"
#include "PeerIMApp.h"
#include "PeerSignInRequest.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "device/apps/DeviceApps.h"
#include "uikit/UIApplication.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIPasteboard.h"

namespace velmoropenapitest {
namespace {

// Opened URLs go to the library, as the share client's app delegate does.
struct IncrAuthRouting : UIApplicationDelegate {
    // The source app comes from the options, or is an empty string when the system names none. The
    // library's verdict on the URL is handed back unchanged.
    bool applicationOpenURLOptions(UIApplication&, const NSURL& url, const Value& options) override {
        return VelmorOAuth::HandleOpenURL(url, options.value(UIApplicationOpenURLOptionsSourceApplicationKey, std::string()));
    }
};

// Also hears renewals; may widen the permissions when a call is refused.
struct IncrAuthHeard : Heard {
    Weak<VelmorOAuth> session;
    // Decides how velmorNeedPerformIncrAuth answers: false gives the preset incrAuthAnswer, true
    // starts a renewal from inside the callback.
    bool renewOnRefusal = false;
    // Left unset it stands for a host without an opinion, which the session takes as consent to
    // the repeated sign-in.
    std::optional<bool> reAuthAnswer;
    void velmorDidUpdate(VelmorOAuth&) override { note("updated"); }
    // The asked list is noted before the branch, so a test finds it whichever answer is given.
    // With renewOnRefusal the answer is whether the renewal could be started, not how it ended;
    // that arrives later as an update or a failed update.
    std::optional<bool> velmorNeedPerformIncrAuth(VelmorOAuth& s, const std::vector<std::string>& permissions) override {
        incrAuthAsked.push_back(permissions);
        if (!renewOnRefusal) return incrAuthAnswer;
        return s.incrAuthWithPermissions(permissions);
    }
    std::optional<bool> velmorNeedPerformReAuth(VelmorOAuth&) override { return reAuthAnswer; }
};

// These are process-wide objects, so a test would otherwise see apps, pasteboard contents or
// errors left by the one before. It runs on both sides of each test, as SetUp cannot rely on what
// other fixtures left behind.
void resetIncrAuthDevice() {
    DeviceApps::resetForTesting();
    UIApplication::resetForTesting();
    UIPasteboard::resetForTesting();
    OpenApi::resetForTesting();
    KWOError::resetForTesting();
}

class IncrAuthTest : public OpenApiTest {
public:
    // The order matters: the device is reset first, then the app delegate and the IM app are put
    // in place, and only then does the base fixture create the session. Signing in comes last
    // because it needs both the session and the platform.
    void SetUp() override {
        resetIncrAuthDevice();
        routing = std::make_shared<IncrAuthRouting>();
        UIApplication::sharedApplication()->launch(routing, Value::object());
        im = New<PeerIMApp>(6);
        DeviceApps::shared().install(im);
        OpenApiTest::SetUp();
        renewals = New<IncrAuthHeard>();
        renewals->session = session;
        // The session gets its delegate as a weak reference; the renewals member is what keeps it
        // alive during the test.
        session->setSessionDelegate(Weak<VelmorSessionDelegate>(renewals));
        // Both names now lead to one object, so "updated" lands in the same event list as the
        // callbacks inherited from Heard.
        heard = renewals;
        signIn();
        // The IM app's account holds a token of its own, issued for the same open id as the
        // session's.
        im->setAccount({"星河旅人", platform.issueToken(kOpenId), kOpenId, "7200"});
    }
    void TearDown() override {
        session = nullptr;
        resetIncrAuthDevice();
        OpenApiTest::TearDown();
    }
    // Several passes, because work done in one pass may queue more for the next. After one call
    // the trip to the IM app and back is over and its outcome can be checked.
    void turn() {
        for (int i = 0; i < 4; ++i) RunLoop::main().runDue();
    }
    // Waits for outstanding traffic first, so a report still on its way is counted. The platform
    // keeps reports for the whole test, so the result is a running total: compare two calls to get
    // the number for one renewal.
    std::size_t renewalReports() {
        settle();
        std::size_t count = 0;
        for (const auto& report : platform.reports("/report/report")) {
            if (report.values.count("nValue") && report.values.at("nValue") == "10788") ++count;
        }
        return count;
    }

    std::shared_ptr<IncrAuthRouting> routing;
    Ref<PeerIMApp> im;
    Ref<IncrAuthHeard> renewals;
};

TEST_F(IncrAuthTest, ARenewalThroughTheIMAppIsAnUpdateOrAFailedUpdate) {
    struct Outcome {
        PeerIMApp::SignInBehavior behavior;
        std::string event;
        std::size_t reports;
    };
    const Outcome outcomes[] = {
        {PeerIMApp::SignInBehavior::Approve, "updated", 1},
        {PeerIMApp::SignInBehavior::Cancel, "failed update 2", 0},
        {PeerIMApp::SignInBehavior::Fail, "failed update 1", 0},
    };
    for (const auto& outcome : outcomes) {
        SCOPED_TRACE(outcome.event);
        heard->events.clear();
        // Reports add up over the rounds. The approved renewal leaves the total at 1, so the
        // cancelled one starts with before = 1 and must end with 1 - 1 = 0.
        const std::size_t before = renewalReports();
        im->setSignInBehavior(outcome.behavior);
        ASSERT_TRUE(session->incrAuthWithPermissions({"get_vip_info"}));
        // Checked before turn(), since the logic object exists only between the start of the
        // renewal and the delegate being told.
        ASSERT_TRUE(session->incrAuthLogic()) << "held while the IM app answers";
        EXPECT_EQ(session->incrAuthLogic()->reportAction(), std::optional<std::string>("10788"));
        turn();
        ASSERT_FALSE(im->signIns().empty());
        EXPECT_EQ(im->signIns().back().text("scope"), "get_vip_info");
        EXPECT_EQ(heard->events, std::vector<std::string>{outcome.event});
        EXPECT_FALSE(session->incrAuthLogic()) << "released once told";
        EXPECT_EQ(OpenApi::velmorAuhorizeState(), OpenApi::kAuthorizeIdle);
        EXPECT_EQ(renewalReports() - before, outcome.reports);
        // A renewal starts only with an access token, so after a cancelled or failed round a new
        // one is set rather than relying on what the session still holds.
        if (outcome.behavior != PeerIMApp::SignInBehavior::Approve) signIn();
    }
}

TEST_F(IncrAuthTest, NothingStartsWithoutAListOrAToken) {
    // The fixture is signed in here, so the empty list alone is the reason for the refusal. The
    // two calls below turn it round: a proper list, but first an empty token and then none.
    EXPECT_FALSE(session->incrAuthWithPermissions({}));
    session->setAccessToken(std::string());
    EXPECT_FALSE(session->incrAuthWithPermissions({"get_vip_info"}));
    session->setAccessToken(std::nullopt);
    EXPECT_FALSE(session->incrAuthWithPermissions({"get_vip_info"}));
    // Gives anything wrongly queued the chance to run; without it the empty lists below would
    // prove little.
    turn();
    EXPECT_TRUE(im->signIns().empty());
    EXPECT_FALSE(session->incrAuthLogic());
    EXPECT_TRUE(heard->events.empty());
}

TEST_F(IncrAuthTest, ARepeatedSignInKeepsTheNewListAndSendsNoReport) {
    im->setSignInBehavior(PeerIMApp::SignInBehavior::Approve);
    ASSERT_TRUE(session->reauthorizeWithPermissions({"get_user_info", "add_topic"}));
    // The new list is in place as soon as the call returns, before the IM app has answered. The
    // logic object is there too, but without a report action, which is why the approval below
    // counts no report.
    EXPECT_EQ(session->permissions(), (std::vector<std::string>{"get_user_info", "add_topic"}));
    EXPECT_FALSE(session->userNick());
    ASSERT_TRUE(session->incrAuthLogic());
    EXPECT_FALSE(session->incrAuthLogic()->reportAction());
    turn();
    EXPECT_EQ(im->signIns().back().text("scope"), "get_user_info,add_topic");
    EXPECT_EQ(heard->events, std::vector<std::string>{"updated"});
    EXPECT_EQ(renewalReports(), 0u);
}

TEST_F(IncrAuthTest, TheWebRoadClearsTheReportAndANoNetworkOutcomeIsReasonThree) {
    // Built by hand instead of through incrAuthWithPermissions, so the report action can be set
    // beforehand and the login callbacks called directly. The session gets it weakly, so this
    // reference must last to the end of the test.
    auto logic = New<VelmorIncrAuthLogic>(Weak<VelmorOAuth>(session));
    logic->setReportAction(std::string("10788"));
    // Without the IM app the web road is taken; it drops the report first.
    DeviceApps::resetForTesting();
    session->authorizeWithPermissions({"get_vip_info"}, Value{{"isadd", "1"}}, Weak<VelmorLoginDelegate>(logic), false);
    EXPECT_FALSE(logic->reportAction());
    heard->events.clear();
    // One logic object is given two outcomes in a row: no network becomes a failed update with
    // reason 3, a login becomes "updated". As the report action is already gone, the login sends
    // nothing.
    logic->velmorDidNotNetWork();
    logic->velmorDidLogin();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"failed update 3", "updated"}));
    EXPECT_EQ(renewalReports(), 0u) << "a renewal in the web page sends no report";
}

TEST_F(IncrAuthTest, AHostThatAgreesToTheMissingPermissionWidensIt) {
    platform.denyPermission("user/get_vip_info");
    renewals->renewOnRefusal = true;
    im->setSignInBehavior(PeerIMApp::SignInBehavior::Approve);
    ASSERT_TRUE(session->getVipInfo());
    // settle() brings the platform's refusal, on which the host is asked and the renewal starts;
    // turn() then lets the IM app answer it.
    settle();
    turn();
    ASSERT_EQ(renewals->incrAuthAsked, (std::vector<std::vector<std::string>>{{"get_vip_info"}}));
    ASSERT_FALSE(im->signIns().empty());
    EXPECT_EQ(im->signIns().back().text("scope"), "get_vip_info");
    // The refused call is still answered through its own callback, ahead of the update, and is not
    // repeated after it: "vip info" appears once.
    EXPECT_EQ(heard->events, (std::vector<std::string>{"vip info", "updated"}));
    EXPECT_EQ(renewalReports(), 1u);
}

TEST_F(IncrAuthTest, TheRepeatedSignInQuestionAsksTheHost) {
    EXPECT_TRUE(session->velmorNeedPerformReAuth()) << "no opinion: go on";
    renewals->reAuthAnswer = false;
    EXPECT_FALSE(session->velmorNeedPerformReAuth());
    renewals->reAuthAnswer = true;
    EXPECT_TRUE(session->velmorNeedPerformReAuth());
}

TEST_F(IncrAuthTest, ComingBackToTheAppDropsTheSessionsDelayedBlocks) {
    std::vector<std::string> ran;
    auto other = New<NSObject>();
    KWDelayedBlock::performBlock(session, [&] { ran.push_back("session"); }, 1.0);
    KWDelayedBlock::performBlock(other, [&] { ran.push_back("other"); }, 1.0);
    // Posted after both blocks are scheduled and before either is due. The clock then moves 2
    // seconds, past both 1-second delays, so the block of the other object shows that only the
    // session's are dropped.
    NSNotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification);
    RunLoop::main().advance(2.0);
    EXPECT_EQ(ran, std::vector<std::string>{"other"});
}

}  // namespace
}  // namespace velmoropenapitest
