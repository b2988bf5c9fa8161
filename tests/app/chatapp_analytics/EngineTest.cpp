// The engine: start, sessions, timings, held events and the app's life-cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AnalyticsTestSupport.h"
#include "analytics/PXOQSA.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSASession.h"
#include "analytics/PXOQSASocket.h"
#include "analytics/PXOQSAStore.h"
#include "analytics/PXOQSAStoreEvent.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/NSTimeZone.h"
#include "uikit/UIApplication.h"

using analyticstest::AnalyticsTest;

// Events go to the store only and stay there (strategy 6, no smart
// reporting: nothing flushes them), so that the test reads them back in order.
class AnalyticsEngine : public AnalyticsTest {
protected:
    // The base set-up resets the configuration, so it has to run before the overrides here. The
    // fixed time zone gives the midnight test a known local day.
    void SetUp() override {
        AnalyticsTest::SetUp();
        PXOQSAConfig::getInstance().setSmartReporting(false);
        PXOQSAConfig::getInstance().setReportStrategy(6);
        NSTimeZone::setDefaultTimeZone("Asia/Shanghai");
    }
    // Returns the stored events as parsed JSON. It drains first so that pending writes are in, and
    // raises the load limit, whose default of 30 would cut off the longer tests.
    std::vector<Value> storedEvents() {
        drain();
        std::vector<Value> events;
        PXOQSAConfig::getInstance().setMaxLoadEventCount(100000);
        std::vector<PXOQSAStoreEvent> rows;
        PXOQSAStore::getInstance().loadCachedEvents(rows);
        for (const auto& row : rows) events.push_back(Value::parse(row.content));
        return events;
    }
    // Lists the et value of each stored event. In these tests 1 is a page view, 2 a session start,
    // 4 active time, 1000 a custom event and 1001 an account report or addition.
    std::vector<std::int64_t> kinds() {
        std::vector<std::int64_t> out;
        for (const auto& event : storedEvents()) out.push_back(event["et"].get<std::int64_t>());
        return out;
    }
    static std::uint32_t session() { return PXOQSASession::shared().current(); }
};

TEST_F(AnalyticsEngine, StartingTwiceJoinsTheKeysAndOpensOneSession) {
    PXOQSA::startWithAppkey("A");
    PXOQSA::startWithAppkey("B");
    EXPECT_EQ(PXOQSAConfig::getInstance().appkey(), "A|B");
    // The second start adds its key behind a bar but stores no further session event.
    EXPECT_EQ(kinds(), std::vector<std::int64_t>{2});
    PXOQSA::startWithAppkey("");
    EXPECT_TRUE(logged("[ERROR]Failed to start qsa sdk with nil/empty appkey."));
}

TEST_F(AnalyticsEngine, VersionGateRefusesANewerRequiredVersion) {
    EXPECT_TRUE(PXOQSA::startWithAppkey("A", "1.6.2"));
    EXPECT_TRUE(PXOQSA::startWithAppkey("B", "1.5"));
    // The required version is compared by number, so 1.6.10 is refused although 1.6.2 was
    // accepted. The refusal also turns statistics off and keeps C out of the joined keys.
    EXPECT_FALSE(PXOQSA::startWithAppkey("C", "1.6.10"));
    EXPECT_FALSE(PXOQSAConfig::getInstance().statEnable());
    EXPECT_EQ(PXOQSAConfig::getInstance().appkey(), "A|B");
}

TEST_F(AnalyticsEngine, SessionsRenewAfterThirtySecondsAtMidnightAndWhenTheClockWentBack) {
    PXOQSA::startWithAppkey("A");
    const std::uint32_t first = session();
    ASSERT_NE(first, 0u);
    // The timeout is 30 s and the limit itself counts: 29 s keeps the session, while the 30 s step
    // further down renews it.
    RunLoop::main().advance(29);
    PXOQSA::startNewSession();
    EXPECT_EQ(session(), first) << "29 s later";
    RunLoop::main().advance(30);
    PXOQSA::startNewSession();
    const std::uint32_t second = session();
    EXPECT_NE(second, first) << "30 s later";
    // Plain checks keep the session whatever the gap, until local midnight.
    RunLoop::main().advance(3 * 3600);
    // Tracking an event only makes a plain check, so a gap of three hours does not renew the
    // session by itself.
    PXOQSA::trackError("plain check");
    EXPECT_EQ(session(), second);
    RunLoop::main().advance(13 * 3600);  // 08:00 + 16 h 59 s: past midnight in Shanghai
    PXOQSA::trackError("after midnight");
    const std::uint32_t third = session();
    EXPECT_NE(third, second);
    // The clock set back: the unsigned gap is huge, so a renewing check starts one.
    RunLoop::main().resetForTesting(RunLoop::main().now() - 120);
    PXOQSA::startNewSession();
    EXPECT_NE(session(), third);
    // The four session events come from the start, the 30 s gap, the passing of midnight and the
    // clock set back.
    const auto seen = kinds();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 2), 4);
}

TEST_F(AnalyticsEngine, SessionNumbersDifferEvenWithinOneSecond) {
    PXOQSA::startWithAppkey("A");
    std::set<std::uint32_t> numbers{session()};
    // The clock is not advanced between restarts, so a number made from the time alone would
    // repeat. Five restarts and the first session give six distinct numbers.
    for (int i = 0; i < 5; ++i) {
        PXOQSA::stopSession();
        PXOQSA::startNewSession();
        numbers.insert(session());
    }
    EXPECT_EQ(numbers.size(), 6u);
    // The bound keeps session numbers within the positive range of a signed 32-bit integer.
    for (std::uint32_t number : numbers) EXPECT_LE(number, 0x7fffffffu);
}

TEST_F(AnalyticsEngine, EventsBeforeTheEngineAreHeldUpToAHundredAndTwentyEight) {
    PXOQSAHelper::getInstance().setQSAEnableFlag(true);
    // The loop sends one event more than the limit of 128, so the last one meets a full queue and
    // brings the error line instead of being held.
    for (int i = 0; i < 129; ++i) PXOQSA::trackError("early " + std::to_string(i));
    EXPECT_EQ(PXOQSA::pendingCountForTesting(), 128u);
    EXPECT_TRUE(logged("[ERROR]Too many cached sending events befor QSA started."));
    PXOQSA::startWithAppkey("A");
    PXOQSA::trackError("late");
    const auto events = storedEvents();
    ASSERT_EQ(events.size(), 129u);
    // The session event is stored first, even though the early events were tracked before the
    // engine started. The held events follow in the order they were tracked, ahead of anything
    // tracked after the start.
    EXPECT_EQ(events[0]["et"], 2);
    EXPECT_EQ(events[1]["er"], "early 0");
    EXPECT_EQ(events[127]["er"], "early 126");
    EXPECT_EQ(events[128]["er"], "late");
    EXPECT_EQ(PXOQSA::pendingCountForTesting(), 0u);
}

TEST_F(AnalyticsEngine, PageTimingsLastAtLeastASecondAndNameThePageBefore) {
    PXOQSA::startWithAppkey("A");
    PXOQSA::trackPageViewBegin("home");
    PXOQSA::trackPageViewBegin("home");
    EXPECT_TRUE(logged("[ERROR]Duplicate entry page home"));
    // No time has passed since the page began, so the duration of 0 is raised to 1.
    PXOQSA::trackPageViewEnd("home");
    RunLoop::main().advance(3);
    PXOQSA::trackPageViewBegin("news");
    RunLoop::main().advance(7);
    PXOQSA::trackPageViewEnd("news");
    // The first end has already closed the page, so this one finds no entry, logs an error and
    // adds no third view.
    PXOQSA::trackPageViewEnd("news");
    EXPECT_TRUE(logged("[ERROR]NULL entry for page:news"));
    std::vector<Value> views;
    for (const auto& event : storedEvents())
        if (event["et"] == 1) views.push_back(event);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]["du"], 1);
    // The first page has no page before it, so rf is left out rather than stored empty.
    EXPECT_FALSE(views[0].contains("rf"));
    EXPECT_EQ(views[1]["du"], 7);
    EXPECT_EQ(views[1]["rf"], "home");
}

TEST_F(AnalyticsEngine, CustomTimingKeysFollowTheValuesInOrder) {
    PXOQSA::startWithAppkey("A");
    // The timing key is the event id, a bracket and the values run together in order, here buy[xy.
    // Ending with y before x looks up buy[yx, finds nothing and leaves the first timing running,
    // so the matching end still measures the full 2 s.
    PXOQSA::trackCustomEventBegin("buy", Value::array({"x", "y"}));
    RunLoop::main().advance(2);
    PXOQSA::trackCustomEventEnd("buy", Value::array({"y", "x"}));
    EXPECT_TRUE(logged("[ERROR]NULL key buy[yx for event_id:buy"));
    PXOQSA::trackCustomEventEnd("buy", Value::array({"x", "y"}));
    PXOQSA::trackCustomKeyValueEventBegin("pay", Value{{"k", "v"}});
    PXOQSA::trackCustomKeyValueEventEnd("pay", Value{{"k", "v"}});
    // A duration of 0 passed in directly is refused, unlike a measured one, which is raised to 1.
    // That is why only two custom events are stored.
    PXOQSA::trackCustomKeyValueEventDuration(0, "pay", Value{{"k", "v"}});
    EXPECT_TRUE(logged("[ERROR] event:pay duration should not be zero"));
    std::vector<Value> customs;
    for (const auto& event : storedEvents())
        if (event["et"] == 1000) customs.push_back(event);
    ASSERT_EQ(customs.size(), 2u);
    EXPECT_EQ(customs[0]["ei"], "buy");
    EXPECT_EQ(customs[0]["du"], 2);
    EXPECT_EQ(customs[1]["kv"], Value({{"k", "v"}}));
    EXPECT_EQ(customs[1]["du"], 1);
}

TEST_F(AnalyticsEngine, ActiveTimeSurvivesASmallClockStepBackOnly) {
    PXOQSA::startWithAppkey("A");
    // Going back 4.5 s and then forward 2 s ends 2.5 s before the start, which is still recorded,
    // with a duration of 1. Going back 5 s ends 3 s before it, and that measurement is thrown away
    // with a log line.
    for (const double back : {4.5, 5.0}) {
        // The clock has moved by the second pass, so the start is read afresh each time.
        const double start = RunLoop::main().now();
        PXOQSA::trackActiveBegin();
        RunLoop::main().resetForTesting(start - back);
        RunLoop::main().advance(2);
        PXOQSA::trackActiveEnd();
    }
    std::vector<Value> actives;
    for (const auto& event : storedEvents())
        if (event["et"] == 4) actives.push_back(event);
    ASSERT_EQ(actives.size(), 1u);
    EXPECT_EQ(actives[0]["du"], 1);
    EXPECT_TRUE(logged("统计活动时间异常,此次统计作废"));
}

TEST_F(AnalyticsEngine, LeavingAndReturningEndsAndRestartsThePageInOneSession) {
    PXOQSA::startWithAppkey("A");
    PXOQSA::trackPageViewBegin("home");
    const std::uint32_t sid = session();
    RunLoop::main().advance(5);
    auto& center = NSNotificationCenter::defaultCenter();
    center.post(UIApplicationWillResignActiveNotification);
    center.post(UIApplicationDidEnterBackgroundNotification);
    // An absence of 20 s stays under the 30 s timeout, so the return keeps the same session.
    RunLoop::main().advance(20);
    center.post(UIApplicationWillEnterForegroundNotification);
    center.post(UIApplicationDidBecomeActiveNotification);
    EXPECT_EQ(session(), sid);
    // The page is current again without a new begin from the test, so the return itself restarted
    // its timing.
    EXPECT_EQ(PXOQSA::getInstance().currentPage(), "home");
    RunLoop::main().advance(4);
    PXOQSA::trackPageViewEnd("home");
    std::vector<std::int64_t> durations;
    for (const auto& event : storedEvents())
        if (event["et"] == 1) durations.push_back(event["du"].get<std::int64_t>());
    // Leaving closes the first view at 5 s and the return opens a second one that lasts 4 s; the
    // 20 s in the background count in neither.
    EXPECT_EQ(durations, (std::vector<std::int64_t>{5, 4}));
    center.post(UIApplicationWillTerminateNotification);
    EXPECT_TRUE(logged("QSA shutdown."));
}

TEST_F(AnalyticsEngine, AccountReportsKeepTheirTypeAndAdditionsFollowSessions) {
    PXOQSA::startWithAppkey("A");
    PXOQSA::reportAccount("player-9", 300, std::string("ext"));
    EXPECT_EQ(PXOQSAConfig::getInstance().accountType(), 300u);
    PXOQSA::reportZK("10001");
    PXOQSA::stopSession();
    PXOQSA::startNewSession();
    const auto events = storedEvents();
    std::vector<std::int64_t> seen;
    for (const auto& event : events) seen.push_back(event["et"].get<std::int64_t>());
    // The last 1001 has no report call of its own in the test. It comes with the second session,
    // after that session's start event.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{2, 1001, 1001, 2, 1001}));
    EXPECT_EQ(events[1]["acc"]["t"], 300);
    EXPECT_EQ(events[2]["zk"], "10001");
}

TEST_F(AnalyticsEngine, RecordedExceptionLeavesTheSessionAlone) {
    // The cap counts the session event too, so with a limit of 2 there is room for just one more
    // event.
    PXOQSAConfig::getInstance().setMaxSessionStatReportCount(2);
    PXOQSA::startWithAppkey("A");  // the session event: 1 of 2
    const std::uint32_t sid = session();
    PXOQSA::trackException("NSRangeException", "0 Orvyn 0x1\n1 Orvyn 0x2");  // 2 of 2
    PXOQSA::trackError("over the cap");
    EXPECT_EQ(session(), sid);
    const auto events = storedEvents();
    // The error tracked after the cap was reached is dropped, leaving the session start and the
    // exception.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["si"], sid);
    EXPECT_EQ(events[1]["ea"], 1);
    // The exception's name and its stack text are joined by a line break into the single er field.
    EXPECT_EQ(events[1]["er"], "NSRangeException\n0 Orvyn 0x1\n1 Orvyn 0x2");
}

TEST_F(AnalyticsEngine, OnlineKillSilencesTheGuardedOperations) {
    PXOQSA::startWithAppkey("A");
    // The flag is cleared only after the start, so the session event is already recorded; the
    // error and the custom event tracked afterwards leave nothing in the store.
    PXOQSAHelper::getInstance().setQSAEnableFlag(false);
    PXOQSA::trackError("silenced");
    PXOQSA::trackCustomEvent(std::string("silenced"), Value());
    EXPECT_EQ(kinds(), std::vector<std::int64_t>{2});
}
