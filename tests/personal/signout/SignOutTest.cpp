// Signing out ends the whole signed-in state: the community user and its
// cached session id (the next sign-in starts with "17-1" and the old id is
// never sent again), the push alias, the maker's cookies, the floating button
// and its timers, the profile-cache entry and the once-per-run popup flag.
// Signing in again brings everything back with a new session.
#include "CommunityTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/OVPersonalInfosCache.h"
#include "core/RunLoop.h"
#include "device/push/PushClient.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "network/settings/DeploymentSettings.h"
#include "personal/suspend/SuspendButtonManager.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "start/OVStartUtil.h"
#include "storage/NSUserDefaults.h"
#include "foundation/NSDateFormatter.h"
#include "uikit/ShapedButton.h"

namespace {

Value signOutUserReply(const std::string& sid) {
    return Value{{"code", 0},
                 {"msg", "ok"},
                 {"data", {{"sid", sid}, {"uid", 42}, {"userName", "Alder"}, {"photoUrl", "http://p/a.png"}}}};
}

class SignOutTest : public communitytest::CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        (void)kUIKitControllersResetRegistered;
        OVStartUtil::resetSharedInstanceForTesting();
        PushClient::shared()->resetForTesting();
        SuspendButtonManager::resetForTesting();
        OVStartUtil::sharedInstance();
        // Today is signed already: no popup in the way.
        NSUserDefaults::standardUserDefaults()->setString(
            "42-sign_key", NSDateFormatter("yyyy-MM-dd").stringFromDate(NSDate::now()));
        DeploymentSettings::shared().setString(3, "kCookieDomain", "maker.example.test");
        OVAppConstant::sharedInstance().reset();
        holder = New<UIView>(CGRect{0, 0, 375, 667});
        SuspendButtonController::setSuspendSuperView(holder);
    }
    void TearDown() override { SuspendButtonManager::resetForTesting(); }

    void signIn(const std::string& sid) {
        signInAccount("open-1");
        server.on("V1.2", "17-1", signOutUserReply(sid));
        bool done = false;
        OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { done = true; });
        testenv::waitFor([&] { return done; });
        // The requests the sign-in starts next (roles, profile) reach the
        // server before anything is counted.
        testenv::settle();
    }
    std::size_t requestsWithSid(const std::string& sid) {
        std::size_t n = 0;
        for (const auto& r : server.requests()) {
            if (r.params.is_object() && r.params.contains("sid") && r.params["sid"] == sid) ++n;
        }
        return n;
    }
    Ref<UIView> holder;
};

TEST_F(SignOutTest, EverythingOfTheUserEnds) {
    signIn("sid-old");
    ASSERT_TRUE(OVPostApiData::sharedInstance()->userInfo());
    EXPECT_EQ(PushClient::shared()->boundAliases(), std::vector<std::string>{"42"});
    auto& cookies = NSHTTPCookieStorage::sharedHTTPCookieStorage();
    NSHTTPCookie maker;
    maker.name = "skey";
    maker.value = "secret";
    maker.domain = ".maker.example.test";
    cookies.setCookie(maker);
    NSHTTPCookie other = maker;
    other.domain = "elsewhere.example.test";
    cookies.setCookie(other);
    auto manager = SuspendButtonManager::instance();
    manager->setSuspendButtonMoveToEdgeStyle(1);
    auto button = manager->getFloatButton();
    OVPersonalInfosCache::instance()->setAreaid(9);
    EXPECT_TRUE(OVStartUtil::dailySignPromptFlag());
    const std::size_t sentBefore = requestsWithSid("sid-old");

    OVSession::sharedInstance()->logout();

    EXPECT_FALSE(OVSession::sharedInstance()->isLogin());
    EXPECT_FALSE(OVPostApiData::sharedInstance()->userInfo());
    EXPECT_FALSE(OVPostApiData::sharedInstance()->sidWithOpenId("open-1"));
    EXPECT_TRUE(PushClient::shared()->boundAliases().empty());
    ASSERT_EQ(cookies.cookies().size(), 1u);
    EXPECT_EQ(cookies.cookies().front().domain, "elsewhere.example.test");
    EXPECT_FALSE(button->superview());
    EXPECT_FALSE(SuspendButtonManager::hasInstance());
    EXPECT_FALSE(manager->isIdleTimerRunning());
    EXPECT_EQ(OVPersonalInfosCache::instance()->areaid(), 0);
    EXPECT_EQ(OVPersonalInfosCache::instance()->userKey(), "PersonalInfosKey-0");
    EXPECT_FALSE(OVStartUtil::dailySignPromptFlag());
    manager = nullptr;
    RunLoop::main().advance(61);

    // A password sign-in starts afresh and restores the user's state.
    signIn("sid-new");
    EXPECT_EQ(server.count("V1.2", "17-1"), 2u);
    EXPECT_EQ(server.count("V1.2", "17-2"), 0u);
    EXPECT_EQ(requestsWithSid("sid-old"), sentBefore) << "the old session id is never sent again";
    EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->sid, "sid-new");
    EXPECT_EQ(PushClient::shared()->boundAliases(), std::vector<std::string>{"42"});
    EXPECT_EQ(OVPersonalInfosCache::instance()->areaid(), 9);
    EXPECT_TRUE(OVStartUtil::dailySignPromptFlag());
}

}  // namespace
