// Report strategies: what is stored, sent at once, dropped, and when the
// store is flushed.
#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "analytics/PXOQSA.h"
#include "analytics/PXOQSAActiveEvent.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSACustomEvent.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSAReportDispatcher.h"
#include "analytics/PXOQSASession.h"
#include "analytics/PXOQSASocket.h"
#include "analytics/PXOQSAStore.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/Reachability.h"
#include "storage/NSUserDefaults.h"

using analyticstest::AnalyticsTest;
using testsupport::FakeAnalyticsCollector;

// Fixture for tests that push events through the report dispatcher and read the outcome in two
// places: the batches at the fake collector and the rows left in the store. An event found in
// neither place was dropped.
class AnalyticsStrategy : public AnalyticsTest {
protected:
    // Smart reporting is switched off because it can overrule the strategy a test sets: on wifi it
    // turns strategy 2 from storing into sending at once. The PXOQSA singleton is touched and the
    // queue drained here so that work queued by its start is done before the first event.
    void SetUp() override {
        AnalyticsTest::SetUp();
        PXOQSAConfig::getInstance().setSmartReporting(false);
        PXOQSA::getInstance();
        drain();
    }
    // The duration doubles as a mark: it comes back as "du" in the uploaded batch, so a test can
    // tell which event is which.
    static std::shared_ptr<PXOQSAEvent> active(std::uint32_t duration, bool realTime = false) {
        auto event = std::make_shared<PXOQSAActiveEvent>();
        event->duration = duration;
        event->isRealTime = realTime;
        return event;
    }
    static std::shared_ptr<PXOQSAEvent> custom(const std::string& id) {
        auto event = std::make_shared<PXOQSACustomEvent>();
        event->eventID = id;
        return event;
    }
    // Draining makes stored() readable right after the call. An upload the event started may still
    // be running, and tests that expect one must also call settleUploads.
    void dispatch(std::shared_ptr<PXOQSAEvent> event) {
        PXOQSAReportDispatcher::dispatch(std::move(event), PXOQSA::getInstance().getTaskQueue());
        drain();
    }
    // Lets an upload started by the last dispatch finish.
    void settleUploads(std::size_t batches) {
        // The collector can count a batch before the uploader has handled the reply and the store
        // has finished its cached events, so all three conditions are needed. The argument is the
        // total since the test began, not the number of new batches. A failed ASSERT here leaves
        // only this helper, not the calling test.
        ASSERT_TRUE(waitUntil([&] {
            return collector_->batchCount() >= batches && !PXOQSASocket::getInstance().isSending() &&
                   !PXOQSAStore::getInstance().isSendingCacheEvent();
        }));
        drain();
    }
    std::uint32_t stored() { return PXOQSAStore::getInstance().storedEventCount(); }
};

TEST_F(AnalyticsStrategy, BatchStrategySendsOnceEnoughAreStored) {
    PXOQSAConfig::getInstance().setReportStrategy(2);
    // With a minimum of 3, the first two events leave the count at 1 and 2 and nothing goes out.
    // The third reaches 3, so all three leave in one batch and the store ends empty.
    PXOQSAConfig::getInstance().setMinBatchReportCount(3);
    dispatch(active(1));
    dispatch(active(2));
    EXPECT_TRUE(logged("Stored event count:2"));
    EXPECT_EQ(collector_->batchCount(), 0u);
    dispatch(active(3));
    settleUploads(1);
    ASSERT_EQ(collector_->batchCount(), 1u);
    EXPECT_EQ(collector_->batches()[0].events.size(), 3u);
    EXPECT_EQ(stored(), 0u);
}

TEST_F(AnalyticsStrategy, PeriodicStrategyFlushesAfterThePeriodAndRestartsWhenTheClockWentBack) {
    PXOQSAConfig::getInstance().setReportStrategy(5);
    auto defaults = NSUserDefaults::standardUserDefaults();
    const auto start = static_cast<std::int64_t>(RunLoop::main().now());
    dispatch(active(1));
    // The first event finds no earlier flush time, so the period starts at this moment and the
    // event is only stored.
    EXPECT_EQ(defaults->integerForKey(PXOQSAReportDispatcher::kDataSentTimeKey), start);
    // 1439 minutes are 86340 seconds, one minute short of the 1440-minute period, so the second
    // event must still be stored.
    RunLoop::main().advance(1439 * 60);
    dispatch(active(2));
    EXPECT_EQ(collector_->batchCount(), 0u);
    // The extra 60 seconds bring the total to exactly 86400, which already counts as due. The
    // third event then takes the two stored ones with it.
    RunLoop::main().advance(60);
    dispatch(active(3));
    settleUploads(1);
    EXPECT_EQ(collector_->batches()[0].events.size(), 3u);
    EXPECT_EQ(defaults->integerForKey(PXOQSAReportDispatcher::kDataSentTimeKey), start + 1440 * 60);
    // A flush time a year ahead (the clock was set back) starts the period now.
    defaults->setInteger(PXOQSAReportDispatcher::kDataSentTimeKey, start + 400 * 86400);
    // The clock stands at start + 1 day and the saved time at start + 400 days. Without the
    // restart, the next flush would be over a year away. Event 4 sends nothing itself, which is
    // why the final count is 2 and not 3.
    dispatch(active(4));
    const auto now = static_cast<std::int64_t>(RunLoop::main().now());
    EXPECT_EQ(defaults->integerForKey(PXOQSAReportDispatcher::kDataSentTimeKey), now);
    RunLoop::main().advance(1440 * 60);
    dispatch(active(5));
    settleUploads(2);
    EXPECT_EQ(collector_->batchCount(), 2u);
}

TEST_F(AnalyticsStrategy, NetworkStateDecidesWhatIsStoredSentOrDropped) {
    // One row of the table: sent is the number of batches the case adds at the collector, kept the
    // number of rows left in the store. Both zero means that the event was dropped.
    struct Case {
        const char* name;
        std::int32_t strategy;
        NetworkStatus network;
        bool realTime;
        bool smart;
        std::size_t sent;
        std::uint32_t kept;
    };
    // Strategies 4 and 7 both send on wifi and differ off it: 4 keeps the event (0 sent, 1 kept),
    // 7 loses it (0 and 0). The real-time flag makes strategy 6 send at once, but without a
    // network even such an event is stored.
    const Case cases[] = {
        {"wifi-only uncached on cellular is dropped", 7, NetworkStatus::ReachableViaWWAN, false, false, 0, 0},
        {"wifi-only uncached without network is dropped", 7, NetworkStatus::NotReachable, false, false, 0, 0},
        {"wifi-only uncached on wifi is sent", 7, NetworkStatus::ReachableViaWiFi, false, false, 1, 0},
        {"instant without network is stored", 1, NetworkStatus::NotReachable, false, false, 0, 1},
        {"real time under host-triggered is sent", 6, NetworkStatus::ReachableViaWWAN, true, false, 1, 0},
        {"real time without network is stored", 6, NetworkStatus::NotReachable, true, false, 0, 1},
        {"batch with smart reporting on wifi is instant", 2, NetworkStatus::ReachableViaWiFi, false, true, 1, 0},
        {"batch without smart reporting stores", 2, NetworkStatus::ReachableViaWiFi, false, false, 0, 1},
        {"wifi only on cellular stores", 4, NetworkStatus::ReachableViaWWAN, false, false, 0, 1},
        {"wifi only on wifi sends", 4, NetworkStatus::ReachableViaWiFi, false, false, 1, 0},
        {"at launch stores", 3, NetworkStatus::ReachableViaWWAN, false, false, 0, 1},
        {"unknown strategy does nothing", 9, NetworkStatus::ReachableViaWWAN, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The order matters: the store is reset, its rows are deleted, and only then is it
        // launched, so that stored() starts from 0. Otherwise an event kept by the previous case
        // would be counted in this one.
        PXOQSAStore::getInstance().resetForTesting();
        runSql("delete from events");
        PXOQSAStore::getInstance().launch();
        drain();
        // The collector keeps its batches from case to case, so each case is measured against the
        // count before it.
        const std::size_t before = collector_->batchCount();
        PXOQSAConfig::getInstance().setReportStrategy(c.strategy);
        PXOQSAConfig::getInstance().setSmartReporting(c.smart);
        Reachability::shared()->setStatus(c.network);
        dispatch(active(1, c.realTime));
        // Only a case that expects a batch has something to wait for; for the others the drain
        // inside dispatch is enough.
        if (c.sent) settleUploads(before + c.sent);
        EXPECT_EQ(collector_->batchCount() - before, c.sent) << c.name;
        EXPECT_EQ(stored(), c.kept) << c.name;
    }
    EXPECT_TRUE(logged("Not supported report strategy:9"));
    EXPECT_TRUE(logged("Disard event since no active wifi network."));
}

TEST_F(AnalyticsStrategy, FailedSendsAreKeptEvenUnderTheUncachedStrategy) {
    for (const std::int32_t strategy : {1, 7}) {
        PXOQSAConfig::getInstance().setReportStrategy(strategy);
        collector_->failNext(FakeAnalyticsCollector::Failure::RetOne);
        // The request count is taken before the dispatch, because the arrival of one more request
        // proves that the upload began. Only after that does an idle socket mean that the upload
        // has ended.
        const std::size_t requests = collector_->requestCount();
        dispatch(active(static_cast<std::uint32_t>(strategy)));
        ASSERT_TRUE(waitUntil([&] { return collector_->requestCount() == requests + 1; }));
        ASSERT_TRUE(waitUntil([&] { return !PXOQSASocket::getInstance().isSending(); }));
        drain();
        // Strategy 7 drops an event when there is no wifi, but here the send was tried and failed,
        // and then the event is stored as under strategy 1.
        EXPECT_EQ(stored(), 1u) << strategy;
        // Without this the row kept under strategy 1 would still be in the table when strategy 7
        // is checked for exactly one.
        runSql("delete from events");
        PXOQSAStore::getInstance().launch();
        drain();
    }
}

TEST_F(AnalyticsStrategy, InstantAndIgnoredIdsOverrideTheStrategy) {
    PXOQSAConfig::getInstance().setReportStrategy(6);
    auto& env = PXOQSAHelper::getInstance().getEnv();
    env.setInstantEventList({"buy"});
    // "buy" is in both lists and is still sent, so the instant list wins over the ignore list.
    // "noise" is only ignored.
    env.setIgnoreEventList({"buy", "noise"});
    dispatch(custom("buy"));
    settleUploads(1);
    EXPECT_EQ(collector_->batches()[0].events[0]["ei"], "buy");
    // Strategy 1 would otherwise send the event and strategy 3 would store it, so the unchanged
    // counts below show that the ignore list is applied before either.
    for (const std::int32_t strategy : {1, 3, 6}) {
        PXOQSAConfig::getInstance().setReportStrategy(strategy);
        dispatch(custom("noise"));
    }
    EXPECT_EQ(stored(), 0u);
    EXPECT_EQ(collector_->batchCount(), 1u);
    EXPECT_TRUE(logged("事件: noise 在忽略列表中,丢弃事件"));
}

TEST_F(AnalyticsStrategy, InstantSendTakesStoredEventsAlongOldestFirst) {
    PXOQSAConfig::getInstance().setReportStrategy(3);
    for (std::uint32_t i = 1; i <= 5; ++i) {
        dispatch(active(i));
        // One second between events gives them different times, so that oldest first means one
        // definite order.
        RunLoop::main().advance(1);
    }
    ASSERT_EQ(stored(), 5u);
    PXOQSAConfig::getInstance().setReportStrategy(1);
    dispatch(active(6));
    settleUploads(1);
    const auto batches = collector_->batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].events.size(), 6u);
    // The durations 1 to 5 come from the store and 6 is the event that triggered the send, so the
    // new event goes last.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(batches[0].events[i]["du"], i + 1);
}

TEST_F(AnalyticsStrategy, SessionCapDropsEventsUntilTheNextSession) {
    PXOQSAConfig::getInstance().setReportStrategy(3);
    PXOQSAConfig::getInstance().setMaxSessionStatReportCount(10);
    // The cap is 10, so events 1 to 10 are stored and the eleventh is lost rather than held back
    // for later.
    for (std::uint32_t i = 1; i <= 11; ++i) dispatch(active(i));
    EXPECT_EQ(stored(), 10u);
    // Drawing a new session number starts the count again. The ten old rows stay, so event 12
    // makes 11: the cap limits the events of a session, not the size of the store.
    PXOQSASession::shared().drawNumber(static_cast<std::uint32_t>(RunLoop::main().now()));
    dispatch(active(12));
    EXPECT_EQ(stored(), 11u);
}
