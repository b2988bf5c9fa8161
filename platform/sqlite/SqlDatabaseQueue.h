#pragma once
// A serial database queue: one connection on one file, used by one block at a
// time. Blocks run synchronously on the calling thread while the queue's lock
// is held (no thread hop), so callers on several threads are served one after
// another. Calling the same queue again from inside one of its blocks is
// refused: the inner call logs an error and returns without running its block.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/NSObject.h"
#include "sqlite/SqlDatabase.h"

class SqlDatabaseQueue : public NSObject {
public:
    using Block = std::function<void(SqlDatabase&)>;
    using TransactionBlock = std::function<void(SqlDatabase&, bool& rollback)>;

    SqlDatabaseQueue(std::string path, int flags);
    ~SqlDatabaseQueue() override;

    // Opens the file; null when it cannot be opened.
    static Ref<SqlDatabaseQueue> create(const std::string& path, int flags = SqlOpenReadWrite | SqlOpenCreate);

    void inDatabase(const Block& block);
    // "begin exclusive transaction", the block, then "rollback transaction"
    // when it set the flag and "commit transaction" otherwise.
    void inTransaction(const TransactionBlock& block);
    // The same with a deferred "begin transaction".
    void inDeferredTransaction(const TransactionBlock& block);

    // Closes the connection once the block in progress is done; the next use
    // opens the file again.
    void close();

    const std::string& path() const;
    int openFlags() const;

private:
    // Runs `body` with the open connection under the lock; false (logged) on
    // re-entrant use or when the file cannot be opened.
    bool run(const char* operation, const Block& body);
    void runTransaction(const char* operation, bool exclusive, const TransactionBlock& block);

    std::string path_;
    int flags_;
    std::mutex mutex_;                    // held while a block runs
    std::atomic<std::thread::id> owner_;  // the thread running a block, for the re-entrancy refusal
    bool closeAfterBlock_ = false;        // close() from inside a block
    Ref<SqlDatabase> db_;
};
