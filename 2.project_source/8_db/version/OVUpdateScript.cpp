#include "8_db/version/OVUpdateScript.h"

#include <sqlite3.h>

#include <cstring>

#include "core/Log.h"
#include "sqlite/SqlDatabase.h"

namespace {
constexpr const char* kOVUpdateScriptLogTag = "db.update";

bool inMainDatabase(const char* database) { return !database || std::strcmp(database, "main") == 0; }

bool isInternalTable(const char* table) { return table && sqlite3_strnicmp(table, "sqlite_", 7) == 0; }

int authorize(void*, int action, const char* arg3, const char* arg4, const char* database, const char* trigger) {
    if (trigger) return SQLITE_DENY;  // the game database has no triggers; nothing may run through one
    switch (action) {
        case SQLITE_READ:
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            // Writes of sqlite_master come from CREATE/DROP, which are checked
            // below; SQLite itself refuses direct writes to it.
            return inMainDatabase(database) ? SQLITE_OK : SQLITE_DENY;
        case SQLITE_SELECT:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_FUNCTION:
            return arg4 && sqlite3_stricmp(arg4, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_INDEX:
        case SQLITE_REINDEX:  // part of CREATE INDEX
            return inMainDatabase(database) && !isInternalTable(arg3) ? SQLITE_OK : SQLITE_DENY;
        case SQLITE_ALTER_TABLE:  // arg3: database, arg4: table
            return inMainDatabase(arg3) && !isInternalTable(arg4) ? SQLITE_OK : SQLITE_DENY;
        default:
            return SQLITE_DENY;
    }
}

// Sets the authorizer for the lifetime of the object.
class AuthorizerScope {
public:
    explicit AuthorizerScope(sqlite3* handle) : handle_(handle) { sqlite3_set_authorizer(handle_, authorize, nullptr); }
    ~AuthorizerScope() { sqlite3_set_authorizer(handle_, nullptr, nullptr); }
    AuthorizerScope(const AuthorizerScope&) = delete;
    AuthorizerScope& operator=(const AuthorizerScope&) = delete;

private:
    sqlite3* handle_;
};
}  // namespace

bool OVUpdateScript::apply(SqlDatabase& db, const std::string& script) {
    sqlite3* handle = db.sqliteHandle();
    if (!handle || !db.beginExclusiveTransaction()) return false;
    bool ran = false;
    {
        AuthorizerScope scope(handle);
        ran = db.executeStatements(script);
    }
    if (!ran) {
        Log::warning(kOVUpdateScriptLogTag, "an update script failed and was rolled back: " + db.lastErrorMessage());
        if (db.inTransaction()) db.rollback();
        return false;
    }
    if (!db.commit()) {
        if (db.inTransaction()) db.rollback();
        return false;
    }
    return true;
}
