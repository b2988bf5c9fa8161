// What follows a community sign-in: the push alias, the daily sign-in popup
// (once per sign-in of a process, again after a sign-out) and the re-armed
// match reminders; and sign-out.
#include "8_db/notify/OVDBLocalNotifyService.h"
#include "StartTestSupport.h"
#include "community/OVPostApiData.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "device/push/PushClient.h"
#include "esports/OVEsportGuessNotifyUtil.h"
#include "foundation/NSDate.h"
#include "personal/sign/OVSignView.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "start/OVStartUtil.h"
#include "uikit/UIApplication.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using starttest::StartTest;

namespace {

class SignInFollowUpTest : public StartTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        OVStartUtil::sharedInstance();  // observing from here on
    }
    void TearDown() override {
        // A popup and its window keep each other until it is closed.
        for (const auto& window : UIApplication::sharedApplication()->windows()) {
            for (const auto& view : window->subviews()) {
                if (auto popup = std::dynamic_pointer_cast<OVSignView>(view)) popup->close();
            }
        }
        StartTest::TearDown();
    }
    void postSignIn() { NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess); }
    void postSignOut() { NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName); }
    // Sign-in popups on screen.
    int popups() {
        int count = 0;
        for (const auto& window : UIApplication::sharedApplication()->windows()) {
            if (window->windowLevel() == UIWindowLevelStatusBar - 2 && !window->isHidden()) ++count;
        }
        return count;
    }
    void addReminder(std::int64_t userId, const std::string& matchId, double secondsAhead) {
        auto row = New<OVDbLocalNotifyModel>();
        row->type = 0;
        row->typeId = matchId;
        row->betTypeId = matchId;
        row->notifyTime = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970() + secondsAhead);
        row->alertBody = "reminder " + matchId;
        row->userId = userId;
        ASSERT_TRUE(OVDBLocalNotifyService::saveOrUpdateNews(row));
    }
    std::vector<std::string> scheduledBodies() {
        std::vector<std::string> bodies;
        for (const auto& n : UIApplication::sharedApplication()->scheduledLocalNotifications()) {
            bodies.push_back(n.alertBody);
        }
        return bodies;
    }
};

TEST_F(SignInFollowUpTest, PopupOneSecondAfterTheFirstSignIn) {
    putCommunityUser(42);
    postSignIn();
    EXPECT_TRUE(OVStartUtil::dailySignPromptFlag());
    RunLoop::main().advance(0.9);
    EXPECT_EQ(popups(), 0);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(popups(), 1);
    const auto binds = PushClient::shared()->callsNamed("bindAlias");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].args, (std::vector<std::string>{"42", kPushAliasTag}));
}

TEST_F(SignInFollowUpTest, ATapOnTheDimmedBackgroundClosesThePopup) {
    putCommunityUser(42);
    postSignIn();
    RunLoop::main().advance(1.1);
    ASSERT_EQ(popups(), 1);
    Ref<UIWindow> popupWindow;
    for (const auto& window : UIApplication::sharedApplication()->windows()) {
        if (window->windowLevel() == UIWindowLevelStatusBar - 2 && !window->isHidden()) popupWindow = window;
    }
    ASSERT_TRUE(popupWindow && !popupWindow->subviews().empty());
    UITestDriver driver(popupWindow);
    ASSERT_TRUE(driver.tap(popupWindow->subviews()[0]));
    RunLoop::main().advance(0.1);
    EXPECT_EQ(popups(), 0);
}

TEST_F(SignInFollowUpTest, PromptFlagCases) {
    struct Case {
        const char* name;
        std::int64_t isMainGroup;
        bool signedToday;
        bool signedIn;
        int popups;
    };
    const Case cases[] = {
        {"ordinary user", 0, false, true, 1},
        {"team account", 1, false, true, 0},
        {"already signed today", 0, true, true, 0},
        {"no community user", 0, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OVStartUtil::resetSharedInstanceForTesting();
        OVStartUtil::sharedInstance();
        OVPostApiData::sharedInstance()->setUserInfo(nullptr);
        for (const auto& window : UIApplication::sharedApplication()->windows()) window->setHidden(true);
        if (c.signedIn) putCommunityUser(100 + c.isMainGroup + (c.signedToday ? 10 : 0), c.isMainGroup);
        if (c.signedToday) OVSession::sharedInstance()->setTodayAlreadySign();
        postSignIn();
        RunLoop::main().advance(1.5);
        EXPECT_EQ(popups(), c.popups);
        // The flag is set in every case: a later sign-in does not prompt.
        EXPECT_TRUE(OVStartUtil::dailySignPromptFlag());
    }
}

TEST_F(SignInFollowUpTest, SecondSignInPromptsOnlyAfterASignOut) {
    putCommunityUser(42);
    postSignIn();
    RunLoop::main().advance(1.5);
    ASSERT_EQ(popups(), 1);
    for (const auto& window : UIApplication::sharedApplication()->windows()) window->setHidden(true);

    postSignIn();  // a silent re-sign-in of the same process
    RunLoop::main().advance(1.5);
    EXPECT_EQ(popups(), 0);

    postSignOut();
    EXPECT_FALSE(OVStartUtil::dailySignPromptFlag());
    putCommunityUser(42);
    postSignIn();
    RunLoop::main().advance(1.5);
    EXPECT_EQ(popups(), 1);
}

TEST_F(SignInFollowUpTest, NoPopupWhenTheUserLeftWithinTheSecond) {
    putCommunityUser(42);
    postSignIn();
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    RunLoop::main().advance(1.5);
    EXPECT_EQ(popups(), 0);
}

TEST_F(SignInFollowUpTest, ReArmsOnlyThisUsersRemindersStillAhead) {
    addReminder(42, "m-ahead", 3600);
    addReminder(42, "m-past", -60);
    addReminder(7, "m-other", 3600);
    putCommunityUser(42, 1);  // a team account still gets its reminders
    postSignIn();
    EXPECT_EQ(scheduledBodies(), std::vector<std::string>{"reminder m-ahead"});
    const auto& scheduled = UIApplication::sharedApplication()->scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].userInfo()["matchId"], "m-ahead");
    EXPECT_EQ(scheduled[0].userInfo()["betType"], 0);
    ASSERT_TRUE(scheduled[0].fireDate);
    EXPECT_NEAR(scheduled[0].fireDate->timeIntervalSince1970() - NSDate::now().timeIntervalSince1970(), 3600, 1);

    OVEsportGuessNotifyUtil::removeAllCurrentNotify();
    EXPECT_TRUE(scheduledBodies().empty());
    // The rows stay: the next sign-in brings the reminder back.
    postSignIn();
    EXPECT_EQ(scheduledBodies(), std::vector<std::string>{"reminder m-ahead"});
}

}  // namespace
