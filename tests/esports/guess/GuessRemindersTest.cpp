// The guess reminders on both notification interfaces (the application's
// local notifications before system version 10, the notification centre
// from 10), on the run loop's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "8_db/notify/OVDBLocalNotifyService.h"
#include "8_db/notify/OVLocalNotifyManager.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "esports/OVEsportGuessNotifyUtil.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/ValueAccess.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UNUserNotificationCenter.h"
#include "support/TestEnvironment.h"

namespace {

// The initializer runs before main, so the hook is registered before a test starts; the bool
// exists only to give the lambda somewhere to run.
const bool guessRemindersReset = [] {
    // The reminder table lives in each test's own sandbox.
    testenv::addResetHook([] { OVLocalNotifyManager::resetSharedInstance(); });
    return true;
}();

// One shape for a reminder from either interface, so the tests below can compare the same fields
// whichever version they run under.
struct Pending {
    std::string identifier;
    std::string body;
    double in;  // seconds from now
    Value userInfo;
    // Orders by identifier alone, so two reminders with equal identifiers could come out of the
    // sort in either order.
    bool operator<(const Pending& other) const { return identifier < other.identifier; }
};

// Each TEST_P here runs once per version string listed in the instantiation below the tests. The
// same string is set on the device and read by centre(), so the code under test and the helper
// look at the same interface.
class GuessRemindersTest : public ::testing::TestWithParam<const char*> {
protected:
    // Clears what both interfaces hold before the version is switched, and keeps the old version
    // for TearDown. Player 42 is signed in, which is why the table queries below ask for 42.
    void SetUp() override {
        UIApplication::resetForTesting();
        UNUserNotificationCenter::resetForTesting();
        previousVersion_ = UIDevice::currentDevice()->systemVersion();
        UIDevice::currentDevice()->setSystemVersion(GetParam());
        signIn(42);
    }
    // The device and the signed-in user are shared by the whole process, so a version or player
    // left here would carry over into later tests.
    void TearDown() override {
        UIDevice::currentDevice()->setSystemVersion(previousVersion_);
        OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    }
    // Compares as numbers: "9.3" gives 9.3 and false, "10.0" gives 10 and true. Compared as
    // strings, "10.0" would sort before "9.3".
    bool centre() const { return std::atof(GetParam()) >= 10; }
    // Puts a new user object in place of the current one. A test that changes players in the
    // middle calls this again without a sign-out in between, unless it clears the reminders
    // itself.
    static void signIn(std::int64_t uid) {
        auto user = New<OVPostLoginUserInfo>();
        user->uid = uid;
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }
    static double now() { return RunLoop::main().now(); }
    // What is pending, by identifier ("matchId" of the user info before 10).
    std::vector<Pending> pending() const {
        std::vector<Pending> list;
        if (centre()) {
            for (const auto& r : UNUserNotificationCenter::currentNotificationCenter()->pendingNotificationRequests()) {
                // A trigger already holds a delay in seconds; a request without a trigger reads as
                // 0.
                list.push_back({r.identifier, r.content.body, r.trigger ? r.trigger->timeInterval : 0, r.content.userInfo});
            }
        } else {
            for (const auto& n : UIApplication::sharedApplication()->scheduledLocalNotifications()) {
                // A fire date is an absolute time, so the current time is taken off to get a delay
                // comparable with a trigger's interval.
                list.push_back({stringForKey(n.userInfo(), "matchId"), n.alertBody,
                                n.fireDate ? n.fireDate->timeIntervalSince1970() - now() : 0, n.userInfo()});
            }
        }
        // The tests index into the list, so its order must not depend on how either interface
        // stores its reminders. "am-1 end" comes before "am-1 signUpEnd", and that before "am-1
        // start".
        std::sort(list.begin(), list.end());
        return list;
    }
    static Ref<OVEsportMatchModel> match(const std::string& id, double startIn) {
        auto m = New<OVEsportMatchModel>();
        m->matchId = id;
        // The cast drops the fraction: at 1000.7 a start 600 ahead becomes "1600", which is 599.3
        // seconds away. Expected delays based on such a start therefore allow a difference of 1.
        m->startTime = std::to_string(static_cast<std::int64_t>(now() + startIn));
        m->leftTeam = New<OVEsportTeamModel>();
        m->leftTeam->name = "赤焰";
        m->rightTeam = New<OVEsportTeamModel>();
        m->rightTeam->name = "苍狼";
        return m;
    }
    static Ref<OVEsportBetModel> bet(const std::string& id, const Ref<OVEsportMatchModel>& m) {
        auto b = New<OVEsportBetModel>();
        b->betId = id;
        b->name = "全场胜者";
        // The bet has no start of its own here; its reminder depends on the start of this match.
        b->match = m;
        return b;
    }

    std::string previousVersion_;
};

TEST_P(GuessRemindersTest, MatchReminderAtTheStartAndThreeSecondsAfterAPastOne) {
    ASSERT_TRUE(OVEsportGuessNotifyUtil::addLocalNotifyWithMatch(*match("m-ahead", 7200)));
    ASSERT_TRUE(OVEsportGuessNotifyUtil::addLocalNotifyWithMatch(*match("m-past", -60)));
    const auto list = pending();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].identifier, "m-ahead");
    EXPECT_NEAR(list[0].in, 7200, 1);
    // The right team is named first in the text: match() calls the left one 赤焰 and the right one
    // 苍狼.
    EXPECT_EQ(list[0].body, "你订阅的苍狼队 VS 赤焰队 已经开始了哦");
    EXPECT_EQ(stringForKey(list[0].userInfo, "matchId"), "m-ahead");  // the user info travels on both
    // The start lies 60 seconds back, so the delay is a fixed 3 and not worked out from the
    // truncated start, which allows the tighter tolerance.
    EXPECT_NEAR(list[1].in, 3, 0.001);
    RunLoop::main().advance(3);
    EXPECT_EQ(pending().size(), 1u);  // the past one fired
}

TEST_P(GuessRemindersTest, BetAndMatchRemindersOfOneMatchAreDistinctAndRemovedByTheirOwnId) {
    auto m = match("m-1", 600);
    ASSERT_TRUE(OVEsportGuessNotifyUtil::addLocalNotifyWithMatch(*m));
    ASSERT_TRUE(OVEsportGuessNotifyUtil::addLocalNotifyWithBet(*bet("b-1", m)));
    ASSERT_EQ(pending().size(), 2u);
    // A newly built bet with the same id is passed, so removal has to go by id and not by object.
    ASSERT_TRUE(OVEsportGuessNotifyUtil::removeLocalNotifyWithBet(*bet("b-1", m)));
    auto list = pending();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].identifier, "m-1");
    // The pending list and the table are separate records, and removal has to reach both: the
    // bet's row is gone while the match's row stays.
    EXPECT_TRUE(OVDBLocalNotifyService::isBetMatchExist(std::string("m-1"), 42));
    EXPECT_FALSE(OVDBLocalNotifyService::isBetExist(std::string("b-1"), 42));
    ASSERT_TRUE(OVEsportGuessNotifyUtil::removeLocalNotifyWithMatch(*m));
    EXPECT_TRUE(pending().empty());
}

// A start the server sent that is not whole Unix seconds files no reminder
// at a made-up time, for the match nor for a bet on it.
TEST_P(GuessRemindersTest, AStartThatIsNotWholeSecondsFilesNoReminder) {
    const std::string ahead = std::to_string(static_cast<std::int64_t>(now() + 600));
    struct Case {
        std::string start;
        bool filed;
    };
    // The refused texts cover trailing letters, nothing at all, a leading space, an exponent and
    // numbers of twenty digits, which do not fit in 64 bits.
    const Case cases[] = {
        {ahead, true},
        {ahead + "abc", false},
        {"", false},
        {" " + ahead, false},
        {"1e3", false},
        {"-99999999999999999999", false},
        {"99999999999999999999", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.start + "\"");
        // A fresh id per case keeps the table check from finding the row of an earlier one. The
        // start given here is overwritten on the next line.
        auto m = match("m-" + std::to_string(++n), 0);
        m->startTime = c.start;
        EXPECT_EQ(OVEsportGuessNotifyUtil::addLocalNotifyWithMatch(*m), c.filed);
        EXPECT_EQ(OVEsportGuessNotifyUtil::addLocalNotifyWithBet(*bet("b-" + std::to_string(n), m)), c.filed);
        EXPECT_EQ(OVDBLocalNotifyService::isBetMatchExist(m->matchId, 42), c.filed);
        // Two pending means one for the match and one for the bet on it. For a refused start the
        // list is empty and the loop below checks nothing.
        EXPECT_EQ(pending().size(), c.filed ? 2u : 0u);
        for (const auto& p : pending()) EXPECT_NEAR(p.in, 600, 1);
        // Clears the case so the next count starts from zero. The results are not checked, since a
        // refused start left nothing to remove.
        OVEsportGuessNotifyUtil::removeLocalNotifyWithMatch(*m);
        OVEsportGuessNotifyUtil::removeLocalNotifyWithBet(*bet("b-" + std::to_string(n), m));
    }
}

TEST_P(GuessRemindersTest, ADelayUnderOneSecondBecomesOneAndAddingAgainReplaces) {
    // Both calls carry the same matchId, so the second takes the place of the first. The delay of
    // 0 has to be raised, because the notification centre refuses an interval of zero.
    OVEsportGuessNotifyUtil::registerLocalNotification(0, Value{{"matchId", "m-now"}}, "now");
    OVEsportGuessNotifyUtil::registerLocalNotification(0, Value{{"matchId", "m-now"}}, "now again");
    const auto list = pending();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].body, "now again");
    EXPECT_NEAR(list[0].in, 1, 0.001);
}

TEST_P(GuessRemindersTest, AmateurMatchRemindersAheadOnlyAndUnsubscribingCancelsTheReArmedOne) {
    auto amateur = New<OVEsportMatchDetailModel>();
    amateur->id_ = "am-1";
    // Sign-up opened 100 seconds ago, so three of the four times are still ahead and three
    // reminders are expected.
    amateur->signUpStartTime = now() - 100;
    amateur->signUpEndTime = now() + 100;
    amateur->startTime = now() + 200;
    amateur->endTime = now() + 300;
    ASSERT_TRUE(OVEsportGuessNotifyUtil::addLocalNotifyWithWholePeopleMatch(*amateur));
    auto list = pending();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].identifier, "am-1 end");
    EXPECT_EQ(list[1].identifier, "am-1 signUpEnd");
    EXPECT_EQ(list[2].identifier, "am-1 start");
    EXPECT_EQ(list[2].body, "你订阅的 比赛 赛事比赛开始。");
    const auto rows = OVDBLocalNotifyService::queryWithUserId("42");
    // The whole match has a single row although three reminders are pending. The row keeps the
    // sign-up text, so the play-start text cannot be taken from it when the reminder is armed
    // again.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->alertBody.value_or(""), "你订阅的 比赛 赛事现在开始报名。");

    // Sign-out drops every pending reminder; sign-in brings back the play
    // start, with its own text and an identifier that unsubscribing cancels.
    OVEsportGuessNotifyUtil::removeAllCurrentNotify();
    EXPECT_TRUE(pending().empty());
    OVEsportGuessNotifyUtil::addAllCurrentNotify();
    OVEsportGuessNotifyUtil::addAllCurrentNotify();  // twice: still one
    list = pending();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].identifier, "am-1 start");
    EXPECT_EQ(list[0].body, "你订阅的 比赛 赛事比赛开始。");
    ASSERT_TRUE(OVEsportGuessNotifyUtil::removeLocalNotifyWithWholePeopleMatch(*amateur));
    EXPECT_TRUE(pending().empty());
}

// Times a reply sent far outside any clock: a start like that files no
// reminder at all; another time like that is skipped as one never due.
TEST_P(GuessRemindersTest, AmateurTimesPastAnyClockAreNoReminders) {
    struct Case {
        const char* name;
        double signUpEnd;
        double start;
        bool filed;
    };
    // 9.3e18 lies just above the largest signed 64-bit value, about 9.22e18, so it is finite and
    // yet cannot be cast to one.
    const Case cases[] = {
        {"far sign-up end", 1e300, now() + 200, true},
        {"sign-up end long past", -1e300, now() + 200, true},
        {"far start", now() + 100, 1e300, false},
        {"start long past", now() + 100, -1e300, false},
        {"start past 64 bits", now() + 100, 9.3e18, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto amateur = New<OVEsportMatchDetailModel>();
        amateur->id_ = "am-" + std::to_string(++n);
        amateur->signUpStartTime = now() - 100;
        amateur->signUpEndTime = c.signUpEnd;
        amateur->startTime = c.start;
        amateur->endTime = now() + 300;
        EXPECT_EQ(OVEsportGuessNotifyUtil::addLocalNotifyWithWholePeopleMatch(*amateur), c.filed);
        EXPECT_EQ(OVDBLocalNotifyService::queryWithUserId("42").size(), c.filed ? 1u : 0u);
        std::vector<std::string> identifiers;
        for (const auto& p : pending()) identifiers.push_back(p.identifier);
        const std::string id = amateur->id_;
        // With a usable start, the end and the start remain and the odd sign-up end is left out.
        // With an unusable start nothing is filed, even though the sign-up end and the end are
        // still ahead.
        const std::vector<std::string> expected =
            c.filed ? std::vector<std::string>{id + " end", id + " start"} : std::vector<std::string>();
        EXPECT_EQ(identifiers, expected);
        OVEsportGuessNotifyUtil::removeLocalNotifyWithWholePeopleMatch(*amateur);
    }
}

TEST_P(GuessRemindersTest, SignInReArmsOnlyThatPlayersRemindersStillAhead) {
    ASSERT_TRUE(OVEsportGuessNotifyUtil::addLocalNotifyWithMatch(*match("m-42", 3600)));
    signIn(7);
    ASSERT_TRUE(OVEsportGuessNotifyUtil::addLocalNotifyWithMatch(*match("m-7", 3600)));
    ASSERT_TRUE(OVEsportGuessNotifyUtil::addLocalNotifyWithBet(*bet("b-7", match("m-7b", 10))));
    // Clears the pending reminders of both players, while their rows stay in the table for the
    // next sign-in.
    OVEsportGuessNotifyUtil::removeAllCurrentNotify();  // sign-out
    RunLoop::main().advance(20);                        // the bet's start passes
    signIn(42);
    // Rows are chosen by the signed-in player, so m-7 stays out although its start is also still
    // ahead.
    OVEsportGuessNotifyUtil::addAllCurrentNotify();
    auto list = pending();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].identifier, "m-42");
    OVEsportGuessNotifyUtil::removeAllCurrentNotify();
    signIn(7);
    OVEsportGuessNotifyUtil::addAllCurrentNotify();
    list = pending();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].identifier, "m-7");
    EXPECT_EQ(OVDBLocalNotifyService::queryWithUserId("7").size(), 2u);  // the past row stays
}

// "9.3" takes the tests through the application's local notifications and "10.0" through the
// notification centre.
INSTANTIATE_TEST_SUITE_P(BothInterfaces, GuessRemindersTest, ::testing::Values("9.3", "10.0"));

// Stands outside the fixture, so it has to reset the centre itself.
TEST(NotificationCentre, FiresOnTheRunLoopClockUnlessRefused) {
    UNUserNotificationCenter::resetForTesting();
    auto centre = UNUserNotificationCenter::currentNotificationCenter();
    Ref<NSError> refused;
    centre->addNotificationRequest({"zero", {}, UNTimeIntervalNotificationTrigger{0, false}},
                                   [&](const Ref<NSError>& error) { refused = error; });
    centre->addNotificationRequest({"a", {"", "body", "default", Value::object()}, UNTimeIntervalNotificationTrigger{5, false}});
    // Runs what is due without moving the time; the refusal is looked at only after this.
    RunLoop::main().advance(0);
    EXPECT_NE(refused, nullptr);
    EXPECT_EQ(centre->pendingNotificationRequests().size(), 1u);
    // When its 5 seconds are up the request moves from the pending list to the delivered one.
    RunLoop::main().advance(5);
    EXPECT_TRUE(centre->pendingNotificationRequests().empty());
    ASSERT_EQ(centre->deliveredNotifications().size(), 1u);
    centre->removeDeliveredNotificationsWithIdentifiers({"a"});
    EXPECT_TRUE(centre->deliveredNotifications().empty());

    centre->setPlayerAnswer(false);
    // Starts as true, so the check below passes only if the callback ran and reported the refusal.
    bool granted = true;
    centre->requestAuthorizationWithOptions(UNAuthorizationOptionAlert, [&](bool g, const Ref<NSError>&) { granted = g; });
    centre->addNotificationRequest({"b", {}, UNTimeIntervalNotificationTrigger{1, false}});
    RunLoop::main().advance(1);
    EXPECT_FALSE(granted);
    EXPECT_TRUE(centre->deliveredNotifications().empty());
}

}  // namespace
