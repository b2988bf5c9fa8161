/*
 * Tests a queue that lends one SQLite connection to blocks of code, one block at a time, on the
 * calling thread. The fixture makes a table through the queue itself, and the tests then write
 * through inDatabase, inTransaction or inDeferredTransaction and check the outcome with rows(),
 * which takes a turn on the same queue and so belongs outside a block. Where file locks matter, a
 * second connection or a second queue on the same file plays the rival. Whether a block ran is
 * seen from flags it sets, and refusals and failed commits are read from captured stderr.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "SqliteTestSupport.h"
#include "core/Value.h"
#include "sqlite/SqlDatabaseQueue.h"

using sqltest::documentPath;
using sqltest::scalar;

namespace {

class SqlDatabaseQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        queue = SqlDatabaseQueue::create(path);
        ASSERT_TRUE(queue);
        // A failed ASSERT in here leaves only the lambda, so SetUp carries on; gtest still skips
        // the test body after a fatal failure in SetUp.
        queue->inDatabase([](SqlDatabase& db) {
            ASSERT_TRUE(db.executeStatements(sqltest::kFastWrites));
            // The create fails if t already exists, so each test needs a file without it. As an
            // integer primary key, id numbers itself when an insert leaves it out.
            ASSERT_TRUE(db.executeUpdate("create table t (id integer primary key, name text)"));
        });
    }
    int64_t rows() {
        // Stays -1 if the queue refuses to run the block, so a refused turn cannot pass for an
        // empty table.
        int64_t count = -1;
        queue->inDatabase([&](SqlDatabase& db) { count = scalar(db, "select count(*) from t"); });
        return count;
    }
    // A second connection to the file that gives up at once on a lock.
    Ref<SqlDatabase> impatientConnection() {
        auto other = New<SqlDatabase>(path);
        EXPECT_TRUE(other->open());
        // Has to follow open(), because a closed connection has no handle. Zero removes SQLite's
        // busy handler, so a lock gives SQLITE_BUSY without a wait.
        sqlite3_busy_timeout(other->sqliteHandle(), 0);
        return other;
    }

    std::string path = documentPath("queue.db");
    Ref<SqlDatabaseQueue> queue;
};

TEST_F(SqlDatabaseQueueTest, CreateGivesNullForFilesItCannotOpen) {
    EXPECT_EQ(SqlDatabaseQueue::create(documentPath("no/such/folder.db")), nullptr);
    // These bytes lack SQLite's file header. SQLite opens files lazily, so a null result needs
    // create to read the file and not just open it.
    sqltest::writeFile(documentPath("garbage.db"), std::string(2048, '\x01'));
    EXPECT_EQ(SqlDatabaseQueue::create(documentPath("garbage.db")), nullptr);
    EXPECT_EQ(SqlDatabaseQueue::create(documentPath("absent.db"), SqlOpenReadOnly), nullptr);

    auto readOnly = SqlDatabaseQueue::create(path, SqlOpenReadOnly);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->openFlags(), SqlOpenReadOnly);
    EXPECT_EQ(readOnly->path(), path);
    EXPECT_EQ(queue->openFlags(), 6);
    readOnly->inDatabase([](SqlDatabase& db) { EXPECT_TRUE(db.isReadOnly()); });
}

TEST_F(SqlDatabaseQueueTest, BlocksRunOnTheCallingThreadWithTheOpenConnection) {
    auto caller = std::this_thread::get_id();
    // A plain bool is enough: the block runs on this thread and has finished when inDatabase
    // returns.
    bool ran = false;
    queue->inDatabase([&](SqlDatabase& db) {
        ran = true;
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_TRUE(db.isOpen());
        // inDatabase begins no transaction, so each statement in such a block commits by itself.
        EXPECT_FALSE(db.inTransaction());
        EXPECT_TRUE(db.executeUpdate("insert into t (name) values (?)", {"a"}));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(rows(), 1);
}

TEST_F(SqlDatabaseQueueTest, TransactionsCommitUnlessTheBlockAsksForRollback) {
    struct Case {
        bool exclusive;
        bool rollback;
        int64_t rowsAfter;
    };
    // Both kinds of transaction must treat the flag alike: two inserts leave 2 rows on commit and
    // 0 on rollback.
    const Case cases[] = {{true, false, 2}, {true, true, 0}, {false, false, 2}, {false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.exclusive ? "exclusive" : "deferred") + (c.rollback ? " rollback" : " commit"));
        // Empties the table between cases; otherwise the rows committed by the first case would be
        // counted in the second.
        queue->inDatabase([](SqlDatabase& db) { ASSERT_TRUE(db.executeUpdate("delete from t")); });
        bool ran = false;
        auto block = [&](SqlDatabase& db, bool& rollback) {
            ran = true;
            EXPECT_TRUE(db.inTransaction());
            EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('a')"));
            EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('b')"));
            // Set after both inserts, so a rollback has to undo work already done.
            rollback = c.rollback;
        };
        if (c.exclusive)
            queue->inTransaction(block);
        else
            queue->inDeferredTransaction(block);
        EXPECT_TRUE(ran);
        EXPECT_EQ(rows(), c.rowsAfter);
        // Whichever way it ended, the shared connection must be out of the transaction before the
        // next block gets it.
        queue->inDatabase([](SqlDatabase& db) { EXPECT_FALSE(db.inTransaction()); });
    }
}

TEST_F(SqlDatabaseQueueTest, ExclusiveTransactionsLockOutReadersDeferredOnesDoNot) {
    // Needs its own connection, since a lock never shuts out the connection that holds it.
    auto reader = impatientConnection();
    queue->inTransaction([&](SqlDatabase& db, bool&) {
        EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('a')"));
        // scalar gives -1 when its query fails, which here means that the reader met the exclusive
        // lock.
        EXPECT_EQ(scalar(*reader, "select count(*) from t"), -1);
        EXPECT_EQ(reader->lastErrorCode(), SQLITE_BUSY);
    });
    // The count of 1 shows that the first transaction was committed. A deferred begin takes no
    // lock, and the select then takes a shared one, which the reader's select can hold too.
    queue->inDeferredTransaction([&](SqlDatabase& db, bool&) {
        EXPECT_EQ(scalar(db, "select count(*) from t"), 1);
        EXPECT_EQ(scalar(*reader, "select count(*) from t"), 1);
    });
}

TEST_F(SqlDatabaseQueueTest, ATransactionThatCannotBeginDoesNotRunItsBlock) {
    auto holder = impatientConnection();
    // Without this the begin below would sit out the queue's own busy timeout, as the holder lets
    // go only later on this same thread.
    queue->inDatabase([](SqlDatabase& db) { sqlite3_busy_timeout(db.sqliteHandle(), 0); });
    ASSERT_TRUE(holder->beginExclusiveTransaction());
    ::testing::internal::CaptureStderr();
    bool ran = false;
    queue->inTransaction([&](SqlDatabase&, bool&) { ran = true; });
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ran);
    EXPECT_NE(log.find("cannot begin a transaction"), std::string::npos) << log;
    ASSERT_TRUE(holder->rollback());
    // The same queue works again once the lock is gone, so a failed begin leaves nothing behind
    // that blocks later turns.
    queue->inTransaction([&](SqlDatabase&, bool&) { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(SqlDatabaseQueueTest, AFailedCommitRollsBack) {
    queue->inDatabase([](SqlDatabase& db) {
        ASSERT_TRUE(db.executeStatements(
            "pragma foreign_keys = on;"
            "create table parent (id integer primary key);"
            "create table child (pid integer references parent (id) deferrable initially deferred);"));
    });
    ::testing::internal::CaptureStderr();
    // Both inserts succeed, as the deferred key is not checked yet. Parent 5 does not exist, so
    // the commit fails, and SQLite then keeps the transaction open; the queue has to roll it back
    // or the next begin would fail.
    queue->inTransaction([](SqlDatabase& db, bool&) {
        EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('lost with the transaction')"));
        EXPECT_TRUE(db.executeUpdate("insert into child (pid) values (5)"));  // checked at commit
    });
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("FOREIGN KEY constraint failed"), std::string::npos) << log;
    queue->inDatabase([](SqlDatabase& db) { EXPECT_FALSE(db.inTransaction()); });
    EXPECT_EQ(rows(), 0);
    queue->inTransaction(
        [](SqlDatabase& db, bool&) { EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('ok')")); });
    EXPECT_EQ(rows(), 1);
}

TEST_F(SqlDatabaseQueueTest, AThrowingBlockRollsBackAndLeavesTheQueueUsable) {
    EXPECT_THROW(queue->inTransaction([](SqlDatabase& db, bool&) {
        db.executeUpdate("insert into t (name) values ('a')");
        throw std::logic_error("bug");
    }),
                 std::logic_error);
    // A result of 0 and not -1 shows two things: the insert was rolled back, and the queue let go
    // of its turn although the block threw.
    EXPECT_EQ(rows(), 0);
    EXPECT_THROW(queue->inDatabase([](SqlDatabase&) { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_EQ(rows(), 0);
}

TEST_F(SqlDatabaseQueueTest, ReentrantUseIsRefusedAndLogged) {
    using Inner = std::function<void(SqlDatabaseQueue&, bool&)>;
    // Each name serves both as the trace label and as the text expected in the log message.
    const std::pair<const char*, Inner> inners[] = {
        {"inDatabase", [](SqlDatabaseQueue& q, bool& ran) { q.inDatabase([&](SqlDatabase&) { ran = true; }); }},
        {"inTransaction",
         [](SqlDatabaseQueue& q, bool& ran) { q.inTransaction([&](SqlDatabase&, bool&) { ran = true; }); }},
        {"inDeferredTransaction",
         [](SqlDatabaseQueue& q, bool& ran) { q.inDeferredTransaction([&](SqlDatabase&, bool&) { ran = true; }); }},
    };
    for (const auto& [name, inner] : inners) {
        SCOPED_TRACE(name);
        bool innerRan = false;
        bool outerFinished = false;
        ::testing::internal::CaptureStderr();
        queue->inTransaction([&](SqlDatabase& db, bool&) {
            EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('outer')"));
            // The refused call returns here without running its block, and the outer transaction
            // goes on to its second insert.
            inner(*queue, innerRan);
            EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('outer again')"));
            outerFinished = true;
        });
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(innerRan);
        EXPECT_TRUE(outerFinished);
        EXPECT_NE(log.find("[error] sqlite: " + std::string(name) + " called from inside a block"), std::string::npos)
            << log;
    }
    // Three rounds of two outer inserts give 6, so no refused call ended or rolled back the
    // transaction around it.
    EXPECT_EQ(rows(), 6);
}

TEST_F(SqlDatabaseQueueTest, OtherQueuesMayBeUsedFromInsideABlock) {
    auto other = SqlDatabaseQueue::create(documentPath("other.db"));
    ASSERT_TRUE(other);
    bool ran = false;
    // Nesting is judged for each queue and not for the thread, so a block may take a turn on a
    // different queue.
    queue->inDatabase([&](SqlDatabase&) { other->inDatabase([&](SqlDatabase&) { ran = true; }); });
    EXPECT_TRUE(ran);
}

TEST_F(SqlDatabaseQueueTest, CloseClosesAfterTheBlockAndTheNextUseReopens) {
    Ref<SqlDatabase> connection;
    queue->inDatabase([&](SqlDatabase& db) {
        // Holding a reference lets the test look at the same connection object after the block has
        // ended.
        connection = db.selfRef<SqlDatabase>();
        EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('a')"));
        // Inside a block, close() only takes effect when the block ends, so the insert after it
        // still works.
        queue->close();
        EXPECT_TRUE(db.isOpen());  // not while the block runs
        EXPECT_TRUE(db.executeUpdate("insert into t (name) values ('b')"));
    });
    EXPECT_FALSE(connection->isOpen());
    // This turn reopens the file. Two rows show that the insert made after close() was kept as
    // well.
    EXPECT_EQ(rows(), 2);
    // The reopened connection is the same object, not a new one.
    EXPECT_TRUE(connection->isOpen());

    // With no block running, close() takes effect at once.
    queue->close();
    EXPECT_FALSE(connection->isOpen());
    EXPECT_EQ(rows(), 2);
}

TEST_F(SqlDatabaseQueueTest, AQueueWhoseFileCannotBeReopenedRunsNothing) {
    const auto folder = Sandbox::documents() / "sub";
    std::filesystem::create_directories(folder);
    auto sub = SqlDatabaseQueue::create((folder / "x.db").string());
    ASSERT_TRUE(sub);
    // Closing first forces the next turn to open the file anew; a handle still open could go on
    // working after the file is deleted.
    sub->close();
    std::filesystem::remove_all(folder);
    bool ran = false;
    ::testing::internal::CaptureStderr();
    sub->inDatabase([&](SqlDatabase&) { ran = true; });
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ran);
    EXPECT_NE(log.find("cannot open"), std::string::npos) << log;
}

TEST_F(SqlDatabaseQueueTest, ThreadsShareOneQueueOneBlockAtATime) {
    constexpr int kThreads = 4;
    constexpr int kInserts = 250;
    std::atomic<int> failures{0};
    // Counts the blocks running now. fetch_add gives the old value, so anything but 0 means that
    // another thread is inside.
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kInserts; ++i) {
                queue->inDatabase([&](SqlDatabase& db) {
                    if (inside.fetch_add(1) != 0) overlaps++;
                    if (!db.executeUpdate("insert into t (name) values (?)",
                                          {std::to_string(t) + "-" + std::to_string(i)}))
                        failures++;
                    inside.fetch_sub(1);
                });
            }
        });
    }
    // The threads use this function's locals by reference, so they must end before the counters
    // are read and the locals go away.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(rows(), kThreads * kInserts);
    // 4 threads times 250 inserts give 1000 names from "0-0" to "3-249", all different, so no
    // thread's text was written in place of another's.
    queue->inDatabase([](SqlDatabase& db) { EXPECT_EQ(scalar(db, "select count(distinct name) from t"), 1000); });
}

TEST_F(SqlDatabaseQueueTest, TwoQueuesOnOneFileWaitForEachOther) {
    auto second = SqlDatabaseQueue::create(path);
    ASSERT_TRUE(second);
    // SetUp ran these statements on the first queue's connection only.
    second->inDatabase([](SqlDatabase& db) { ASSERT_TRUE(db.executeStatements(sqltest::kFastWrites)); });
    constexpr int kTransactions = 10;
    std::atomic<int> failures{0};
    auto writer = [&](SqlDatabaseQueue& q, const std::string& name) {
        for (int i = 0; i < kTransactions; ++i) {
            // The two queues have separate connections, so it is SQLite's file lock, and the wait
            // for it, that keeps these transactions apart.
            q.inTransaction([&](SqlDatabase& db, bool&) {
                if (!db.executeUpdate("insert into t (name) values (?)", {name})) failures++;
            });
        }
    };
    std::thread first([&] { writer(*queue, "first"); });
    writer(*second, "second");
    first.join();
    EXPECT_EQ(failures.load(), 0);
    // A begin that gave up would skip its block and leave failures at 0, so only the total of 20
    // rows shows that every transaction ran.
    EXPECT_EQ(rows(), 2 * kTransactions);
}

}  // namespace
