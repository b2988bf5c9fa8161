#pragma once
// One SQLite connection on one file. Not thread-safe by itself: share a file
// between threads through a SqlDatabaseQueue.
//
// Failures give false / null results; lastErrorCode() and lastErrorMessage()
// tell why. Failed statements are logged at warning level with the SQL text
// only, never with the bound values (they may be secrets).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

struct sqlite3;
class SqlResultSet;
class SqlStatement;

// The same values as SQLite's open flags; 6 is read-write | create.
enum SqlOpenFlags { SqlOpenReadOnly = 0x1, SqlOpenReadWrite = 0x2, SqlOpenCreate = 0x4 };

class SqlDatabase : public NSObject {
public:
    explicit SqlDatabase(std::string path);
    ~SqlDatabase() override;

    // Opens the file (or reopens it after close()). A read-write request on a
    // file without write permission opens it read-only. Waits up to 5 s for a
    // lock held by another connection before a statement fails as busy.
    bool open(int flags = SqlOpenReadWrite | SqlOpenCreate);
    bool isOpen() const;
    bool isReadOnly() const;
    // Finalizes every statement, closes open result sets and the connection.
    void close();
    const std::string& path() const;

    // Statements run for their effect (rows they give are skipped).
    // Positional arguments bind to "?" marks;
    // a dictionary binds its keys to ":name", "@name" and "$name" marks and
    // NULL to names it lacks. Binding rules: docs/platform-sqlite.md.
    bool executeUpdate(const std::string& sql);
    bool executeUpdate(const std::string& sql, const std::vector<Value>& args);
    // The same for a braced list `{a, b}`, bound without copying it into a vector.
    bool executeUpdate(const std::string& sql, std::initializer_list<Value> args);
    bool executeUpdateWithParameterDictionary(const std::string& sql, const Value& params);

    // Queries; null on error. The result set keeps its statement until it is
    // closed, released or the database closes.
    Ref<SqlResultSet> executeQuery(const std::string& sql);
    Ref<SqlResultSet> executeQuery(const std::string& sql, const std::vector<Value>& args);
    Ref<SqlResultSet> executeQuery(const std::string& sql, std::initializer_list<Value> args);

    // Runs every statement of a script in order (split by SQLite's own
    // parser, so ";" inside quotes is safe); stops at the first failure.
    bool executeStatements(const std::string& sqlScript);

    bool tableExists(const std::string& table);
    bool columnExists(const std::string& column, const std::string& table);

    bool beginExclusiveTransaction();
    bool beginTransaction();  // deferred
    bool commit();
    bool rollback();
    bool inTransaction() const;

    int64_t lastInsertRowId() const;
    int changes() const;
    int lastErrorCode() const;
    std::string lastErrorMessage() const;

    // The raw handle for the few users that need more (an authorizer etc.);
    // null while closed.
    sqlite3* sqliteHandle() const;

private:
    friend class SqlResultSet;

    // A prepared statement for the SQL text (from the cache when one is
    // idle) with the arguments bound; null, error recorded and logged, when
    // it does not compile or bind. `copied`: the statement outlives the
    // arguments (a query), so texts and blobs are copied.
    // `params` null: the arguments are positional.
    std::shared_ptr<SqlStatement> prepareBound(const std::string& sql, std::span<const Value> args, const Value* params,
                                               bool copied);
    bool update(const std::string& sql, std::span<const Value> args, const Value* params);
    Ref<SqlResultSet> query(const std::string& sql, std::span<const Value> args);
    std::shared_ptr<SqlStatement> prepare(const std::string& sql);
    bool stepUpdate(SqlStatement& statement);
    bool hasRow(const std::string& sql, std::initializer_list<Value> args);
    // A statement back from a result set, for reuse.
    void giveBack(std::shared_ptr<SqlStatement> statement);
    void recordError(const std::string& sql);  // SQLite's error of the connection, logged
    void recordError(int code, std::string message);

    struct Cache;
    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    int lastErrorCode_ = 0;
    std::string lastErrorMessage_;
    std::unique_ptr<Cache> cache_;
};
