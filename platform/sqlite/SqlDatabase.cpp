#include "sqlite/SqlDatabase.h"

#include <sqlite3.h>

#include <limits>
#include <unordered_map>

#include "core/Log.h"
#include "core/Value.h"
#include "sqlite/SqlResultSet.h"
#include "sqlite/SqlStatement.h"

namespace {
constexpr const char* kSqlDatabaseLogTag = "sqlite";
constexpr int kBusyTimeoutMs = 5000;
constexpr size_t kCachedStatements = 32;
constexpr size_t kLoggedSqlLength = 300;

std::string shortened(const std::string& sql) {
    if (sql.size() <= kLoggedSqlLength) return sql;
    std::string head;
    head.reserve(kLoggedSqlLength + 3);
    head.append(sql, 0, kLoggedSqlLength).append(3, '.');
    return head;
}
}  // namespace

// Prepared statements by SQL text, kept in place and marked while in use, so
// that a statement run again and again costs one lookup and no allocation. A
// text already in use (two open result sets of one query) gets an uncached
// statement. Statements lent to result sets are remembered so that close()
// can finalize them all.
struct SqlDatabase::Cache {
    struct Entry {
        std::shared_ptr<SqlStatement> statement;
        bool inUse = false;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Entry> bySql;
    std::vector<std::weak_ptr<SqlStatement>> lent;
    uint64_t clock = 0;
    Entry* last = nullptr;  // the entry taken last: the one most likely to come back (node addresses are stable)

    std::shared_ptr<SqlStatement> take(const std::string& sql) {
        if (!last || last->inUse || last->statement->sql() != sql) {
            auto found = bySql.find(sql);
            if (found == bySql.end() || found->second.inUse) return nullptr;
            last = &found->second;
        }
        last->inUse = true;
        last->lastUse = ++clock;
        return last->statement;
    }

    void give(std::shared_ptr<SqlStatement> statement) {
        if (!statement->handle()) return;
        if (last && last->statement == statement) {
            statement->reset();
            last->inUse = false;
            return;
        }
        auto found = bySql.find(statement->sql());
        if (found != bySql.end()) {
            // The cached one comes back; an uncached duplicate is finalized when dropped.
            if (found->second.statement == statement) {
                statement->reset();
                found->second.inUse = false;
            }
            return;
        }
        if (bySql.size() >= kCachedStatements) evictOne();
        statement->reset();
        const auto& sql = statement->sql();
        bySql.emplace(sql, Entry{std::move(statement), false, ++clock});
    }

    void evictOne() {
        auto oldest = bySql.end();
        for (auto it = bySql.begin(); it != bySql.end(); ++it)
            if (!it->second.inUse && (oldest == bySql.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == bySql.end()) return;
        if (&oldest->second == last) last = nullptr;
        bySql.erase(oldest);  // finalized unless a result set still holds it
    }

    void lend(const std::shared_ptr<SqlStatement>& statement) {
        std::erase_if(lent, [](const auto& weak) { return weak.expired(); });
        lent.push_back(statement);
    }

    void finalizeAll() {
        for (auto& [sql, entry] : bySql) entry.statement->finalize();
        bySql.clear();
        last = nullptr;
        for (auto& weak : lent)
            if (auto statement = weak.lock()) statement->finalize();
        lent.clear();
    }
};

namespace {
// Before SQLite's first use in the process. No per-allocation statistics:
// with them every allocation of SQLite takes a process-wide lock and measures
// its block, and nothing here reads them (no memory reports, no soft heap
// limit). No page cache allocated ahead: each connection's cache would take
// 20 pages in one block at its first read and write into every one of them,
// a page fault each on a thread's fresh heap, however few pages it then reads.
void configureSqliteOnce() {
    [[maybe_unused]] static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
}
}  // namespace

SqlDatabase::SqlDatabase(std::string path) : path_(std::move(path)), cache_(std::make_unique<Cache>()) {}

SqlDatabase::~SqlDatabase() { close(); }

bool SqlDatabase::open(int flags) {
    if (db_) return true;
    recordError(SQLITE_OK, {});
    const int modes = flags & (SqlOpenReadOnly | SqlOpenReadWrite | SqlOpenCreate);
    if (modes != SqlOpenReadOnly && modes != SqlOpenReadWrite && modes != (SqlOpenReadWrite | SqlOpenCreate)) {
        recordError(SQLITE_MISUSE, "invalid open flags " + std::to_string(flags));
        Log::warning(kSqlDatabaseLogTag, "cannot open " + path_ + ": " + lastErrorMessage_);
        return false;
    }
    // One thread at a time uses a connection (the queue sees to it), so
    // SQLite's own per-connection mutex is not needed. For a read-write
    // request SQLite itself opens a write-protected file read-only.
    configureSqliteOnce();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, modes | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Opening is lazy: read the schema now so that a file that is not a
        // database fails here rather than on its first statement. Preparing a
        // statement on the schema table reads it (under a read lock of its
        // own); running it would only lock and count again.
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master", -1, &probe, nullptr);
        sqlite3_finalize(probe);
    }
    if (rc != SQLITE_OK) {
        recordError(db ? sqlite3_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        Log::warning(kSqlDatabaseLogTag, "cannot open " + path_ + ": " + lastErrorMessage_);
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    return true;
}

bool SqlDatabase::isOpen() const { return db_ != nullptr; }
bool SqlDatabase::isReadOnly() const { return db_ && readOnly_; }
const std::string& SqlDatabase::path() const { return path_; }
sqlite3* SqlDatabase::sqliteHandle() const { return db_; }

void SqlDatabase::close() {
    if (!db_) return;
    cache_->finalizeAll();
    // close_v2 defers the close while a statement prepared outside this class
    // (through sqliteHandle()) is still alive.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

void SqlDatabase::recordError(int code, std::string message) {
    lastErrorCode_ = code;
    lastErrorMessage_ = std::move(message);
}

void SqlDatabase::recordError(const std::string& sql) {
    recordError(sqlite3_errcode(db_), sqlite3_errmsg(db_));
    Log::warning(kSqlDatabaseLogTag, "statement failed (" + lastErrorMessage_ + "): " + shortened(sql));
}

std::shared_ptr<SqlStatement> SqlDatabase::prepare(const std::string& sql) {
    recordError(SQLITE_OK, {});
    if (!db_) {
        recordError(SQLITE_MISUSE, "the database is not open");
        Log::warning(kSqlDatabaseLogTag, "statement on a closed database: " + shortened(sql));
        return nullptr;
    }
    if (auto cached = cache_->take(sql)) return cached;
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &handle,
                           nullptr) != SQLITE_OK) {
        recordError(sql);
        return nullptr;
    }
    if (!handle) {  // only white space or comments
        recordError(SQLITE_MISUSE, "empty statement");
        Log::warning(kSqlDatabaseLogTag, "empty statement");
        return nullptr;
    }
    return std::make_shared<SqlStatement>(handle, sql);
}

std::shared_ptr<SqlStatement> SqlDatabase::prepareBound(const std::string& sql, std::span<const Value> args,
                                                        const Value* params, bool copied) {
    auto statement = prepare(sql);
    if (!statement) return nullptr;
    int code = SQLITE_OK;
    std::string message;
    const auto binding = copied ? SqlStatement::Binding::Copied : SqlStatement::Binding::InPlace;
    bool bound = params ? statement->bindNamed(*params, binding, code, message)
                        : statement->bindPositional(args, binding, code, message);
    if (!bound) {
        recordError(code, std::move(message));
        Log::warning(kSqlDatabaseLogTag, "statement failed (" + lastErrorMessage_ + "): " + shortened(sql));
        cache_->give(std::move(statement));
        return nullptr;
    }
    return statement;
}

bool SqlDatabase::stepUpdate(SqlStatement& statement) {
    // Rows of a statement run as an update (a PRAGMA, say) are skipped.
    int rc;
    while ((rc = sqlite3_step(statement.handle())) == SQLITE_ROW) {
    }
    if (rc == SQLITE_DONE) return true;
    recordError(statement.sql());
    return false;
}

bool SqlDatabase::update(const std::string& sql, std::span<const Value> args, const Value* params) {
    auto statement = prepareBound(sql, args, params, false);
    if (!statement) return false;
    bool ok = stepUpdate(*statement);
    cache_->give(std::move(statement));
    return ok;
}

bool SqlDatabase::executeUpdate(const std::string& sql) { return update(sql, {}, nullptr); }

bool SqlDatabase::executeUpdate(const std::string& sql, const std::vector<Value>& args) {
    return update(sql, args, nullptr);
}

bool SqlDatabase::executeUpdate(const std::string& sql, std::initializer_list<Value> args) {
    return update(sql, std::span<const Value>(args.begin(), args.size()), nullptr);
}

bool SqlDatabase::executeUpdateWithParameterDictionary(const std::string& sql, const Value& params) {
    return update(sql, {}, &params);
}

Ref<SqlResultSet> SqlDatabase::query(const std::string& sql, std::span<const Value> args) {
    auto statement = prepareBound(sql, args, nullptr, true);
    if (!statement) return nullptr;
    cache_->lend(statement);
    auto self = std::static_pointer_cast<SqlDatabase>(weak_from_this().lock());
    return New<SqlResultSet>(std::move(statement), self);
}

Ref<SqlResultSet> SqlDatabase::executeQuery(const std::string& sql) { return query(sql, {}); }

Ref<SqlResultSet> SqlDatabase::executeQuery(const std::string& sql, const std::vector<Value>& args) {
    return query(sql, args);
}

Ref<SqlResultSet> SqlDatabase::executeQuery(const std::string& sql, std::initializer_list<Value> args) {
    return query(sql, std::span<const Value>(args.begin(), args.size()));
}

void SqlDatabase::giveBack(std::shared_ptr<SqlStatement> statement) { cache_->give(std::move(statement)); }

bool SqlDatabase::executeStatements(const std::string& sqlScript) {
    recordError(SQLITE_OK, {});
    if (!db_) {
        recordError(SQLITE_MISUSE, "the database is not open");
        Log::warning(kSqlDatabaseLogTag, "statements on a closed database");
        return false;
    }
    // SQLite's parser ends a statement at a NUL byte without moving past it,
    // so a script holding one could never be run to its end.
    if (sqlScript.find('\0') != std::string::npos) {
        recordError(SQLITE_MISUSE, "the script holds a NUL byte");
        Log::warning(kSqlDatabaseLogTag, "refused a script holding a NUL byte");
        return false;
    }
    if (sqlScript.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        recordError(SQLITE_TOOBIG, "the script is too long");
        return false;
    }
    const char* next = sqlScript.c_str();
    const char* end = next + sqlScript.size();
    while (next < end) {
        sqlite3_stmt* handle = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, next, static_cast<int>(end - next), &handle, &tail) != SQLITE_OK) {
            recordError(std::string(next, end));
            return false;
        }
        SqlStatement statement(handle, std::string(next, tail ? tail : next));
        if (!tail || tail <= next) {
            // Nothing consumed: the rest can never be parsed.
            recordError(SQLITE_MISUSE, "the script's parser did not advance");
            return false;
        }
        next = tail;
        if (handle && !stepUpdate(statement)) return false;
    }
    return true;
}

bool SqlDatabase::hasRow(const std::string& sql, std::initializer_list<Value> args) {
    auto statement = prepareBound(sql, std::span<const Value>(args.begin(), args.size()), nullptr, false);
    if (!statement) return false;
    int rc = sqlite3_step(statement->handle());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) recordError(sql);
    cache_->give(std::move(statement));
    return rc == SQLITE_ROW;
}

bool SqlDatabase::tableExists(const std::string& table) {
    return hasRow("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table});
}

bool SqlDatabase::columnExists(const std::string& column, const std::string& table) {
    return hasRow("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {table, column});
}

bool SqlDatabase::beginExclusiveTransaction() { return executeUpdate("begin exclusive transaction"); }
bool SqlDatabase::beginTransaction() { return executeUpdate("begin transaction"); }
bool SqlDatabase::commit() { return executeUpdate("commit transaction"); }
bool SqlDatabase::rollback() { return executeUpdate("rollback transaction"); }
bool SqlDatabase::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

int64_t SqlDatabase::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
int SqlDatabase::changes() const { return db_ ? sqlite3_changes(db_) : 0; }
int SqlDatabase::lastErrorCode() const { return lastErrorCode_; }
std::string SqlDatabase::lastErrorMessage() const { return lastErrorMessage_; }
