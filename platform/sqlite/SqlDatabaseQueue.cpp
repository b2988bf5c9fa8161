/*
 * Lends one SqlDatabase connection to callers as blocks, one at a time under a mutex. The plain
 * and the transactional entry points end up in run(), which refuses re-entry, takes the lock,
 * reopens a closed connection and calls the block on the caller's own thread. runTransaction()
 * wraps the caller's block in another that begins the transaction, then commits or rolls back.
 */
#include "sqlite/SqlDatabaseQueue.h"

#include "core/Log.h"

namespace {
constexpr const char* kSqlDatabaseQueueLogTag = "sqlite";

// Marks the queue as busy on this thread for the lifetime of a block, also
// when the block throws.
class OwnerScope {
public:
    explicit OwnerScope(std::atomic<std::thread::id>& owner) : owner_(owner) { owner_ = std::this_thread::get_id(); }
    ~OwnerScope() { owner_ = std::thread::id(); }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    std::atomic<std::thread::id>& owner_;
};
}  // namespace

// path_ is declared before db_, so it is already filled when the database is built from it; the
// parameter has been moved from by then.
SqlDatabaseQueue::SqlDatabaseQueue(std::string path, int flags)
    : path_(std::move(path)), flags_(flags), db_(New<SqlDatabase>(path_)) {}

SqlDatabaseQueue::~SqlDatabaseQueue() = default;

Ref<SqlDatabaseQueue> SqlDatabaseQueue::create(const std::string& path, int flags) {
    auto queue = New<SqlDatabaseQueue>(path, flags);
    if (!queue->db_->open(flags)) return nullptr;
    return queue;
}

const std::string& SqlDatabaseQueue::path() const { return path_; }
int SqlDatabaseQueue::openFlags() const { return flags_; }

bool SqlDatabaseQueue::run(const char* operation, const Block& body) {
    // Has to come before the lock: the mutex is not recursive, so the owning thread would block on
    // itself. Reading without the lock is enough, since no other thread stores this thread's id.
    if (owner_.load() == std::this_thread::get_id()) {
        Log::error(kSqlDatabaseQueueLogTag, std::string(operation) + " called from inside a block of the same database queue (" + path_ +
                             "): refused, the block does not run");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_->isOpen() && !db_->open(flags_)) {
        Log::error(kSqlDatabaseQueueLogTag, std::string(operation) + ": cannot open " + path_ + ", the block does not run");
        return false;
    }
    {
        OwnerScope scope(owner_);
        body(*db_);
    }
    if (closeAfterBlock_) {
        closeAfterBlock_ = false;
        db_->close();
    }
    return true;
}

void SqlDatabaseQueue::inDatabase(const Block& block) { run("inDatabase", block); }

void SqlDatabaseQueue::inTransaction(const TransactionBlock& block) { runTransaction("inTransaction", true, block); }

void SqlDatabaseQueue::inDeferredTransaction(const TransactionBlock& block) {
    runTransaction("inDeferredTransaction", false, block);
}

void SqlDatabaseQueue::runTransaction(const char* operation, bool exclusive, const TransactionBlock& block) {
    run(operation, [&](SqlDatabase& db) {
        if (!(exclusive ? db.beginExclusiveTransaction() : db.beginTransaction())) {
            // Running the block outside a transaction would make its writes
            // impossible to roll back.
            Log::error(
                kSqlDatabaseQueueLogTag, std::string(operation) + ": cannot begin a transaction on " + path_ + ", the block does not run");
            return;
        }
        bool shouldRollback = false;
        try {
            block(db, shouldRollback);
        } catch (...) {
            // The block may have ended the transaction before it threw; otherwise it is rolled
            // back here, while run() still holds the lock.
            if (db.inTransaction()) db.rollback();
            throw;
        }
        if (!db.inTransaction()) return;  // the block ended the transaction itself
        if (shouldRollback) {
            db.rollback();
        } else if (!db.commit() && db.inTransaction()) {
            // A failed commit must not leave the transaction (and its locks) open.
            db.rollback();
        }
    });
}

void SqlDatabaseQueue::close() {
    if (owner_.load() == std::this_thread::get_id()) {
        // Taking the mutex here would deadlock, and the block may still use the connection. run()
        // reads the flag after the block returns, still under the lock.
        closeAfterBlock_ = true;
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    db_->close();
}
