// Inserting 10,000 rows in one transaction: through SqlDatabaseQueue with
// positional Value arguments, and through the SQLite C API directly (one
// statement prepared once, then bind, step, reset). Each iteration writes a
// fresh file; syncing to disk is off in both so that the figures show the
// library's cost rather than the disk's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Value.h"
#include "sqlite/SqlDatabaseQueue.h"

namespace {

// Both benchmarks share the same statements and the same prepared rows, so they differ only in the
// route into SQLite. Each iteration opens a new file and creates the table with the timer paused,
// times one insert function that covers the whole transaction, then pauses again to check the
// result and close. The close has to come before the next iteration, because freshPath() deletes
// the folder holding the file.
constexpr int kRows = 10000;
constexpr const char* kCreate = "create table player (id integer primary key, name text, score real)";
constexpr const char* kInsert = "insert into player (id, name, score) values (?, ?, ?)";
constexpr const char* kNoSync = "pragma synchronous = off";

// Row values built ahead, so that making strings is not part of the insert time. Row 2, for
// example, is "player-15838" with score 0.5; the largest product, 9999 * 7919 = 79182081, still
// fits an int.
struct Rows {
    std::vector<std::string> names;
    std::vector<double> scores;
    Rows() {
        for (int i = 0; i < kRows; ++i) {
            names.push_back("player-" + std::to_string(i * 7919));
            scores.push_back(i * 0.25);
        }
    }
};

const Rows& rows() {
    // Built on the first call, which both benchmarks make before their loops.
    static const Rows data;
    return data;
}

std::string freshPath() {
    static const auto folder = std::filesystem::temp_directory_path() / "ov-bench-sqlite";
    // Clearing the folder rather than the one file also takes away any journal left beside the
    // database.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return (folder / "bench.db").string();
}

// The timed parts, kept out of line so that a profiler can count them alone.
[[gnu::noinline]] bool insertThroughQueue(SqlDatabaseQueue& queue, const Rows& data) {
    bool ok = false;  // stays false when the block does not run
    queue.inTransaction([&](SqlDatabase& db, bool&) {
        ok = true;
        // The &= does not short-circuit: after a failed row the loop goes on, but ok stays false.
        for (int i = 0; i < kRows; ++i) ok &= db.executeUpdate(kInsert, {i, data.names[i], data.scores[i]});
    });
    return ok;
}

[[gnu::noinline]] bool insertRaw(sqlite3* db, const Rows& data) {
    bool ok = sqlite3_exec(db, "begin exclusive transaction", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    ok &= sqlite3_prepare_v2(db, kInsert, -1, &statement, nullptr) == SQLITE_OK;
    // Testing ok keeps the loop from stepping a null statement when the prepare failed, and ends
    // it at the first failed row.
    for (int i = 0; ok && i < kRows; ++i) {
        sqlite3_bind_int64(statement, 1, i);
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the text
        // during the call.
        sqlite3_bind_text(statement, 2, data.names[i].data(), static_cast<int>(data.names[i].size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(statement, 3, data.scores[i]);
        ok &= sqlite3_step(statement) == SQLITE_DONE;
        // A stepped statement must be reset before it can be bound again. The old bindings survive
        // the reset, but all three are overwritten in the next round.
        sqlite3_reset(statement);
    }
    // Finalizing a null statement does nothing, so this also covers a failed prepare.
    sqlite3_finalize(statement);
    // Runs even after a failed row, so the transaction is closed on every path, while ok keeps the
    // earlier failure.
    ok &= sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

void BM_QueueInsertInTransaction(benchmark::State& state) {
    const Rows& data = rows();
    for (auto _ : state) {
        state.PauseTiming();
        auto queue = SqlDatabaseQueue::create(freshPath());
        if (!queue) {
            state.SkipWithError("cannot open the database");
            return;
        }
        queue->inDatabase([](SqlDatabase& db) {
            // The setting belongs to the connection, so each new one needs it, and SQLite does not
            // let it change inside a transaction.
            db.executeUpdate(kNoSync);
            db.executeUpdate(kCreate);
        });
        state.ResumeTiming();

        const bool ok = insertThroughQueue(*queue, data);

        state.PauseTiming();
        if (!ok) state.SkipWithError("insert failed");
        queue->close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawInsertInTransaction(benchmark::State& state) {
    const Rows& data = rows();
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(freshPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            state.SkipWithError("cannot open the database");
            // SQLite usually hands back a handle even when opening fails, and it still has to be
            // closed.
            sqlite3_close(db);
            return;
        }
        sqlite3_exec(db, kNoSync, nullptr, nullptr, nullptr);
        sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
        state.ResumeTiming();

        const bool ok = insertRaw(db, data);

        state.PauseTiming();
        if (!ok) state.SkipWithError("insert failed");
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_QueueInsertInTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsertInTransaction)->Unit(benchmark::kMillisecond);
