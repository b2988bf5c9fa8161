// The event store: row states, eviction, failed batches, a damaged file, the
// user and configuration rows.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>

#include "AnalyticsTestSupport.h"
#include "analytics/PXOQSAActiveEvent.h"
#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSAErrorEvent.h"
#include "analytics/PXOQSACustomEvent.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSASocket.h"
#include "analytics/PXOQSAStore.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"
#include "storage/NSUserDefaults.h"

using analyticstest::AnalyticsTest;
using testsupport::FakeAnalyticsCollector;

// Checks the SQLite store that keeps events until the collector has accepted them. A stored event
// waits, is marked as being sent while its batch is on the way, and is then deleted on success or
// set back to waiting with a higher send count. Store work is queued, so the tests call drain()
// before they look at rows, and wait for the collector and for isSendingCacheEvent() after a send.
// Some tests change the file behind the store's back through runSql() or a second connection, to
// play a crash, damage or unreadable data. The user and configuration rows share this file.
class AnalyticsStore : public AnalyticsTest {
protected:
    PXOQSAStore& store() { return PXOQSAStore::getInstance(); }

    void storeActive(std::uint32_t duration) {
        // The false passed to storeEvent marks an event that does not come from a failed send.
        // Draining afterwards means that the row is in the file when this returns.
        auto event = std::make_shared<PXOQSAActiveEvent>();
        event->duration = duration;
        store().storeEvent(event, false, nullptr);
        drain();
    }

    std::size_t rowsWithStatus(long long status) {
        std::size_t n = 0;
        // In the rows from eventRows(), column 0 is the id, column 1 the status and column 2 the
        // send count.
        for (const auto& row : eventRows()) n += row[1] == status ? 1 : 0;
        return n;
    }
};

TEST_F(AnalyticsStore, StoredEventsWaitAreSentOldestFirstAndDeletedOnDelivery) {
    for (std::uint32_t i = 1; i <= 3; ++i) {
        storeActive(i);
        // Gives each event a second of its own, so that "oldest first" has a definite order.
        RunLoop::main().advance(1);
    }
    EXPECT_EQ(store().storedEventCount(), 3u);
    EXPECT_EQ(rowsWithStatus(PXOQSAStore::kStatusWaiting), 3u);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey(PXOQSAStore::kDbVersionKey), 1);
    store().sendCachedEvents(0);
    // The collector counts a batch before the store has dealt with the answer, so both conditions
    // are needed before the rows are checked.
    ASSERT_TRUE(waitUntil([&] { return collector_->batchCount() == 1 && !store().isSendingCacheEvent(); }));
    drain();
    EXPECT_TRUE(eventRows().empty());
    const auto batch = collector_->batches()[0];
    ASSERT_EQ(batch.events.size(), 3u);
    // The durations 1, 2, 3 were stored in that order and must arrive in it.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(batch.events[i]["du"], i + 1);
}

TEST_F(AnalyticsStore, SendingAllGoesBatchAfterBatchAndOneBatchStopsAfterOne) {
    // With two events to a batch, five rows need three batches. The argument 0 sends just the
    // first; -1 sends the other three rows as two and one.
    PXOQSAConfig::getInstance().setMaxLoadEventCount(2);
    for (std::uint32_t i = 1; i <= 5; ++i) storeActive(i);
    store().sendCachedEvents(0);
    ASSERT_TRUE(waitUntil([&] { return collector_->batchCount() == 1 && !store().isSendingCacheEvent(); }));
    drain();
    EXPECT_EQ(collector_->batchCount(), 1u);
    store().sendCachedEvents(-1);
    ASSERT_TRUE(waitUntil([&] { return store().storedEventCount() == 0 && !store().isSendingCacheEvent(); }));
    EXPECT_EQ(collector_->batchCount(), 3u);
}

TEST_F(AnalyticsStore, RowsLeftInFlightByACrashWaitAgainAfterLaunch) {
    storeActive(1);
    storeActive(2);
    // Marks the rows as being sent without any send under way, as they would stand after the
    // process died.
    runSql("update events set status = 2");
    store().launch();
    drain();
    EXPECT_EQ(rowsWithStatus(PXOQSAStore::kStatusWaiting), 2u);
    // The store's own count must follow the rows that launch() set back to waiting.
    EXPECT_EQ(store().storedEventCount(), 2u);
}

TEST_F(AnalyticsStore, FailedBatchKeepsOrRaisesSendCountsAndDropsAtTheLimit) {
    storeActive(1);
    // The uploader is busy: the batch is refused without a try, counts kept.
    collector_->failNext(FakeAnalyticsCollector::Failure::Silence);
    // Atomic because the callback may run on a thread other than the one that waits. The callback
    // refers to this variable, so the test waits for its answer before it ends.
    std::atomic<int> silentAnswers{0};
    PXOQSASocket::getInstance().sendEvent(std::make_shared<PXOQSAActiveEvent>(),
                                          [&](bool, const PXOQSASendBatch&, bool) { ++silentAnswers; });
    // Only once the collector has the silent request is the uploader surely busy.
    ASSERT_TRUE(waitUntil([&] { return collector_->requestCount() == 1; }));
    store().sendCachedEvents(0);
    drain();
    ASSERT_EQ(eventRows().size(), 1u);
    EXPECT_EQ(eventRows()[0][1], PXOQSAStore::kStatusWaiting);
    EXPECT_EQ(eventRows()[0][2], 0);
    // Moves the clock to the timeout, which ends the unanswered request and frees the uploader for
    // the sends below.
    RunLoop::main().advance(PXOQSASocket::kTimeoutSeconds);
    ASSERT_TRUE(waitUntil([&] { return silentAnswers == 1; }));
    drain();
    // Each counted failure raises the count once; at the limit the row goes.
    for (long long expected = 1; expected <= 3; ++expected) {
        collector_->failNext(FakeAnalyticsCollector::Failure::RetOne);
        store().sendCachedEvents(0);
        ASSERT_TRUE(waitUntil([&] {
            // The silent request was the first, so the counted failures are requests 2, 3 and 4.
            // The refused batch did not reach the collector and is not among them.
            return collector_->requestCount() == static_cast<std::size_t>(expected + 1) && !store().isSendingCacheEvent();
        }));
        drain();
        const auto rows = eventRows();
        // The count goes to 1, then 2; the third failure reaches the limit and removes the row.
        if (expected < 3) {
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0][1], PXOQSAStore::kStatusWaiting);
            EXPECT_EQ(rows[0][2], expected);
        } else {
            EXPECT_TRUE(rows.empty());
        }
    }
    EXPECT_EQ(store().storedEventCount(), 0u);
}

TEST_F(AnalyticsStore, RetriedStatementOfAFailedBatchRaisesTheCountOnce) {
    storeActive(1);
    // The first update of a send count fails once; its retry then succeeds.
    runSql("create table attempts(n INTEGER);"
           "create trigger fail_first_count before update of send_count on events "
           "when (select count(*) from attempts) = 0 "
           "begin insert into attempts values(1); select raise(fail, 'busy once'); end;");
    // In SQLite, raise(fail) stops the statement but keeps the changes made before it. The row in
    // attempts therefore stays, the trigger's condition is false from then on, and the retry goes
    // through.
    collector_->failNext(FakeAnalyticsCollector::Failure::RetOne);
    store().sendCachedEvents(0);
    ASSERT_TRUE(waitUntil([&] { return collector_->requestCount() == 1 && !store().isSendingCacheEvent(); }));
    drain();
    const auto rows = eventRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], PXOQSAStore::kStatusWaiting);
    EXPECT_EQ(rows[0][2], 1) << "one failed send, one try";
}

TEST_F(AnalyticsStore, EvictionSparesRowsInFlightAndKeepsTheCountTrue) {
    PXOQSAConfig::getInstance().setMaxStoreEventCount(3);
    storeActive(1);
    // Row 1 is on its way to a collector that does not answer yet.
    collector_->failNext(FakeAnalyticsCollector::Failure::Silence);
    store().sendCachedEvents(0);
    // Row 1 must be on its way before more rows are stored, or it would be the oldest waiting row
    // and be evicted.
    ASSERT_TRUE(waitUntil([&] { return collector_->requestCount() == 1; }));
    drain();
    storeActive(2);  // the same second as row 1
    storeActive(3);
    RunLoop::main().advance(1);
    storeActive(4);
    RunLoop::main().advance(1);
    storeActive(5);  // full: the oldest waiting second (rows 2 and 3) goes, row 1 stays
    std::vector<long long> ids;
    for (const auto& row : eventRows()) ids.push_back(row[0]);
    // Before the last store, rows 2, 3 and 4 wait, which is the limit of 3; row 1 is in flight and
    // does not count. Rows 2 and 3 share the oldest second and go together, leaving two rows
    // waiting beside row 1.
    EXPECT_EQ(ids, (std::vector<long long>{1, 4, 5}));
    EXPECT_EQ(store().storedEventCount(), rowsWithStatus(PXOQSAStore::kStatusWaiting));
    // The timeout fails the batch with row 1, which then waits again beside rows 4 and 5.
    RunLoop::main().advance(PXOQSASocket::kTimeoutSeconds);
    ASSERT_TRUE(waitUntil([&] { return !store().isSendingCacheEvent(); }));
    drain();
    EXPECT_EQ(store().storedEventCount(), 3u) << "the failed row waits again";
}

TEST_F(AnalyticsStore, OversizedEventsAreRefusedExceptErrors) {
    bool completed = false;
    auto big = std::make_shared<PXOQSACustomEvent>();
    big->eventID = "big";
    big->kvs = Value{{"text", std::string(4200, 'x')}};
    // The completion must run for a refused event too, or a caller waiting for it would hang.
    store().storeEvent(big, false, [&] { completed = true; });
    drain();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(eventRows().empty());
    EXPECT_TRUE(logged("Too large event content length"));
    auto error = std::make_shared<PXOQSAErrorEvent>();
    // The same text length that was refused in the custom event is accepted in an error event.
    error->error = std::string(4200, 'e');
    // The true marks an event stored after a failed send, which is where the log line checked
    // below comes from.
    store().storeEvent(error, true, nullptr);
    drain();
    EXPECT_EQ(eventRows().size(), 1u);
    EXPECT_TRUE(logged("Send failed, then store event:"));
}

TEST_F(AnalyticsStore, ValuesWithQuotesAreStoredAsTheyAre) {
    auto event = std::make_shared<PXOQSACustomEvent>();
    // Pasted into a statement, this text would end its literal and run a second command. It must
    // come back unchanged from the row.
    event->eventID = "it's'); drop table events; --";
    // Quotes of both kinds, and percent signs that a printf-style format would take for
    // placeholders.
    event->kvs = Value{{"q", "'\"%s%n"}};
    store().storeEvent(event, false, nullptr);
    drain();
    std::vector<PXOQSAStoreEvent> loaded;
    store().loadCachedEvents(loaded);
    ASSERT_EQ(loaded.size(), 1u);
    const Value json = Value::parse(loaded[0].content);
    EXPECT_EQ(json["ei"], "it's'); drop table events; --");
    EXPECT_EQ(json["kv"]["q"], "'\"%s%n");
}

TEST_F(AnalyticsStore, DamagedFileIsMovedAsideAndAFreshOneTakesItsPlace) {
    // The connection is closed before its file is overwritten; the next store call opens the path
    // again.
    store().close();
    const std::string path = PXOQSAStore::getDbPath();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        // A SQLite file begins with a fixed header. These bytes lack it, so the file cannot be
        // opened as a database.
        file << std::string(8192, '\x5a');
    }
    storeActive(7);
    ASSERT_TRUE(std::filesystem::exists(path + ".damaged"));
    std::ifstream kept(path + ".damaged", std::ios::binary);
    // The damaged file is kept byte for byte under the new name, not emptied or repaired.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(8192, '\x5a'));
    EXPECT_EQ(eventRows().size(), 1u);
    EXPECT_EQ(store().storedEventCount(), 1u);
}

TEST_F(AnalyticsStore, FileInDocumentsMovesIntoTheCachesFolder) {
    storeActive(1);
    // Events are written through a log beside the file. Closing first brings the row into the main
    // file, so that renaming this one file takes the data along.
    store().close();
    const std::string path = PXOQSAStore::getDbPath();
    const auto old = Sandbox::documents() / ".velmor_analysis_PXOQSAStore";
    std::filesystem::rename(path, old);
    {
        // A file already stands at the new place, so the move must replace it; the single event
        // counted below can only come from the old file.
        std::ofstream stale(path, std::ios::binary | std::ios::trunc);
        stale << "stale";
    }
    EXPECT_EQ(store().getStoredEventsNum(), 1u);
    EXPECT_FALSE(std::filesystem::exists(old));
}

TEST_F(AnalyticsStore, UserRowIsMadeOnceAndConfigRowsRoundTrip) {
    // Before a user row exists the identifier is empty text; loadUser() then creates the row from
    // the device id.
    EXPECT_EQ(store().getQsaOpenUDID(), "");
    const PXOQSAUser user = store().loadUser();
    ASSERT_TRUE(user.uid);
    EXPECT_EQ(*user.uid, PXOQSAHelper::getInstance().getEnv().deviceid);
    EXPECT_EQ(user.userType, 0);
    EXPECT_EQ(store().getQsaOpenUDID(), *user.uid);
    PXOQSAUser changed = user;
    changed.userType = 3;
    changed.appVer = "2.0'1";
    store().storeUser(changed);
    // storeUser() and storeConfig() only queue their writes, so loading without draining could
    // still see the old row.
    drain();
    const PXOQSAUser again = store().loadUser();
    EXPECT_EQ(again.userType, 3);
    EXPECT_EQ(again.appVer, "2.0'1");
    // A long value is written whole: no statement is cut.
    changed.appVer = std::string(1500, '7');
    store().storeUser(changed);
    drain();
    EXPECT_EQ(store().loadUser().appVer, std::string(1500, '7'));

    PXOQSADataConfig config;
    config.type = 2;
    config.content = R"({"banner":"on"})";
    config.md5 = "abc'";
    config.version = 4;
    store().storeConfig(config);
    config.version = 5;
    // Both configurations have type 2, so the second replaces the first: one row with version 5 is
    // left, not two.
    store().storeConfig(config);
    drain();
    std::vector<PXOQSADataConfig> loaded;
    store().loadConfig([&](const PXOQSADataConfig& row) { loaded.push_back(row); });
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].version, 5u);
    EXPECT_EQ(loaded[0].md5, "abc'");
    EXPECT_EQ(loaded[0].content, config.content);
}

// What an earlier run left in the file is outside text: an event or a
// configuration whose numbers cannot be read is not used, and the user row's
// unreadable numbers read as missing (0).
TEST_F(AnalyticsStore, StoredNumbersAreReadWhole) {
    struct Case {
        std::string text;
        std::optional<std::uint32_t> asUnsigned;  // an event's time, a configuration's version, the user's time
        std::optional<std::int32_t> asSigned;     // the user's type
    };
    // The same text is read into two types. 4294967295 fits only the unsigned one and -5 only the
    // signed one. 4294967296 is one too large for unsigned and must not wrap round to 0.
    const Case cases[] = {
        {"5", 5u, 5},
        {"4294967295", 4294967295u, std::nullopt},
        {"-5", std::nullopt, -5},
        {"5abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"5.0", std::nullopt, std::nullopt},
        {"4294967296", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"-99999999999999999999", std::nullopt, std::nullopt},
    };
    // Creates the user row that the updates below change; without it they would match nothing.
    store().loadUser();
    PXOQSADataConfig config;
    config.type = 2;
    config.version = 4;
    store().storeConfig(config);
    drain();
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        storeActive(1);
        {
            // Written as bytes, so that the columns' own conversion leaves the texts as they are.
            auto db = New<SqlDatabase>(PXOQSAStore::getDbPath());
            // A second connection writes here while the store keeps its own open, and it is closed
            // before the store reads again.
            ASSERT_TRUE(db->open());
            ASSERT_TRUE(db->executeUpdate("update events set ts = CAST(? AS BLOB)", {Value(c.text)}));
            ASSERT_TRUE(db->executeUpdate("update user set user_type = CAST(? AS BLOB), ts = CAST(? AS BLOB)",
                                          {Value(c.text), Value(c.text)}));
            ASSERT_TRUE(db->executeUpdate("update config set version = CAST(? AS BLOB)", {Value(c.text)}));
            db->close();
        }
        std::vector<PXOQSAStoreEvent> events;
        store().loadCachedEvents(events);
        // An event with an unreadable time is left out of the result, not loaded with time 0.
        ASSERT_EQ(events.size(), c.asUnsigned ? 1u : 0u);
        if (c.asUnsigned) {
            EXPECT_EQ(events[0].ts, *c.asUnsigned);
        }
        const PXOQSAUser user = store().loadUser();
        // The user row is still used when its numbers are unreadable: the type and the time fall
        // back to 0 separately, and the uid is kept. For "-5" the type reads -5 while the time
        // reads 0.
        EXPECT_EQ(user.userType, c.asSigned.value_or(0));
        EXPECT_EQ(user.tagTime, c.asUnsigned.value_or(0));
        ASSERT_TRUE(user.uid);
        std::vector<PXOQSADataConfig> configs;
        store().loadConfig([&](const PXOQSADataConfig& row) { configs.push_back(row); });
        // A configuration follows the event's rule and is skipped as a whole if its version cannot
        // be read.
        ASSERT_EQ(configs.size(), c.asUnsigned ? 1u : 0u);
        if (c.asUnsigned) {
            EXPECT_EQ(configs[0].version, *c.asUnsigned);
        }

        auto db = New<SqlDatabase>(PXOQSAStore::getDbPath());
        ASSERT_TRUE(db->open());
        // Each case adds one event, and an unreadable one would stay behind and upset the next
        // case. The user and configuration rows are simply overwritten.
        ASSERT_TRUE(db->executeUpdate("delete from events"));
        db->close();
    }
}

// Events are kept through a write-ahead log, so that each status change is no
// disk flush of its own; the file stays readable by another connection.
TEST_F(AnalyticsStore, EventsAreKeptThroughAWriteAheadLog) {
    storeActive(3);
    auto db = New<SqlDatabase>(PXOQSAStore::getDbPath());
    ASSERT_TRUE(db->open());
    // Without a value this statement only asks for the mode. The log mode is recorded in the file,
    // so a new connection sees what the store chose.
    auto mode = db->executeQuery("PRAGMA journal_mode");
    ASSERT_TRUE(mode && mode->next());
    EXPECT_EQ(mode->stringForColumnIndex(0), "wal");
    // The result set is closed before the connection it belongs to.
    mode->close();
    db->close();
    EXPECT_EQ(eventRows().size(), 1u);
}

// The process ends without closing the store, so its next open reads the
// whole log back: the log is moved into the file before it grows long.
TEST_F(AnalyticsStore, TheLogIsMovedIntoTheFileBeforeItGrowsLong) {
    for (std::uint32_t i = 1; i <= 300; ++i) {
        auto event = std::make_shared<PXOQSAActiveEvent>();
        event->duration = i;
        // Unlike storeActive(), this does not drain after each event, so the 300 writes queue up
        // and the single drain below finishes them.
        store().storeEvent(event, false, nullptr);
    }
    drain();
    auto db = New<SqlDatabase>(PXOQSAStore::getDbPath());
    ASSERT_TRUE(db->open());
    // The pages in the log now: SQLite answers (busy, pages in the log, pages moved).
    auto log = db->executeQuery("PRAGMA wal_checkpoint(PASSIVE)");
    ASSERT_TRUE(log && log->next());
    // Column 1 is the number of pages in the log. The passive mode does not wait for other
    // connections, so it works while the store is open.
    const int pages = log->intForColumnIndex(1);
    log->close();
    db->close();
    // Shows that the log is in use at all; an empty one would pass the upper limit without proving
    // anything.
    EXPECT_GT(pages, 0);
    // SQLite by itself moves the log only at about 1000 pages, which 300 small commits need not
    // reach. Staying within 120 therefore depends on the store moving it earlier.
    EXPECT_LE(pages, 120) << "300 commits, each at least a page, went into the file on the way";
}
