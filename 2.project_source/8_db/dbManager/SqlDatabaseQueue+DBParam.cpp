/*
 * Opens a database file and walks a map from table name to SQL statements, creating absent tables
 * and adding absent columns. The first failure ends the walk, and the caller gets null instead of
 * a queue.
 */
#include "8_db/dbManager/SqlDatabaseQueue+DBParam.h"

#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "sqlite/SqlDatabaseQueue.h"

namespace SqlDatabaseQueue_DBParam {
namespace {
constexpr const char* kPrimaryIndex = "PRIMARAY_INDEX";

// A value that is not a string counts as a failed statement.
bool run(SqlDatabase& db, const Value& statement) {
    return statement.is_string() && db.executeUpdate(statement.get<std::string>());
}

bool bringUp(SqlDatabase& db, const Value& statementMap) {
    if (!statementMap.is_object()) return true;
    for (const auto& [tableKey, statements] : statementMap.items()) {
        if (!statements.is_object()) continue;
        std::string table = trim(tableKey);
        if (db.tableExists(table)) {
            for (const auto& [key, statement] : statements.items()) {
                std::string column = trim(key);
                // For an existing table only absent columns are run; its create statement and the
                // index statements are passed over.
                if (column == table || str::contains(column, kPrimaryIndex) || db.columnExists(column, table)) continue;
                if (!run(db, statement)) return false;
            }
        } else {
            // The create statement may sit under the raw or the trimmed name: for " hero " both "
            // hero " and "hero" are tried.
            auto create = statements.find(tableKey);
            if (create == statements.end()) create = statements.find(table);
            if (create == statements.end() || !run(db, *create)) return false;
            for (const auto& [key, statement] : statements.items()) {
                // Indexes follow the create statement because they need the table.
                if (str::contains(key, kPrimaryIndex) && !run(db, statement)) return false;
            }
        }
    }
    return true;
}
}  // namespace

Ref<SqlDatabaseQueue> initWithPath(const std::string& path, const Value& statementMap) {
    auto queue = SqlDatabaseQueue::create(path, SqlOpenReadWrite | SqlOpenCreate);
    if (!queue) return nullptr;
    bool ok = false;
    // `ok` is read right after this call, which relies on the block having finished by then.
    queue->inDatabase([&](SqlDatabase& db) { ok = bringUp(db, statementMap); });
    return ok ? queue : nullptr;
}

std::string trim(const std::string& text) { return str::trim(text); }

}  // namespace SqlDatabaseQueue_DBParam
