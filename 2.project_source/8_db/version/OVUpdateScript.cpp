#include "8_db/version/OVUpdateScript.h"

#include <sqlite3.h>

#include <cstring>

#include "core/Log.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "sqlite/SqlDatabase.h"

namespace {
constexpr const char* kUpdateScriptTag = "db.update";
constexpr const char* kVersionsTable = "versions_ios";
// The progress handler runs once per this many virtual-machine steps.
constexpr int kStepsPerProgressCall = 1000;

bool inMainDatabase(const char* database) { return !database || std::strcmp(database, "main") == 0; }

bool isInternalTable(const char* table) { return table && sqlite3_strnicmp(table, "sqlite_", 7) == 0; }

// The versions table must stay: without it every launch reads the versions
// as absent.
bool isVersionsTable(const char* table) { return table && sqlite3_stricmp(table, kVersionsTable) == 0; }

bool isRefusedFunction(const char* name) {
    // load_extension loads code; fts3_tokenizer hands out and takes raw
    // tokenizer pointers.
    return name && (sqlite3_stricmp(name, "load_extension") == 0 || sqlite3_stricmp(name, "fts3_tokenizer") == 0);
}

int authorizeUpdateStatement(void*, int action, const char* arg3, const char* arg4, const char* database,
                             const char* trigger) {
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
            return isRefusedFunction(arg4) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_DROP_TABLE:
            return inMainDatabase(database) && !isInternalTable(arg3) && !isVersionsTable(arg3) ? SQLITE_OK
                                                                                                 : SQLITE_DENY;
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_DROP_INDEX:
        case SQLITE_REINDEX:  // part of CREATE INDEX
            return inMainDatabase(database) && !isInternalTable(arg3) ? SQLITE_OK : SQLITE_DENY;
        case SQLITE_ALTER_TABLE:  // arg3: database, arg4: table
            return inMainDatabase(arg3) && !isInternalTable(arg4) && !isVersionsTable(arg4) ? SQLITE_OK
                                                                                             : SQLITE_DENY;
        default:
            return SQLITE_DENY;
    }
}

// Counts the steps of the running script; past the budget it interrupts.
struct StepBudget {
    std::int64_t budget = 0;
    std::int64_t used = 0;
    bool exceeded = false;
};

int countUpdateSteps(void* context) {
    auto* budget = static_cast<StepBudget*>(context);
    budget->used += kStepsPerProgressCall;
    if (budget->used <= budget->budget) return 0;
    budget->exceeded = true;
    return 1;
}

// The authorizer and the step budget for the lifetime of the object.
class UpdateScriptGuard {
public:
    UpdateScriptGuard(sqlite3* handle, StepBudget& budget) : handle_(handle) {
        sqlite3_set_authorizer(handle_, authorizeUpdateStatement, nullptr);
        sqlite3_progress_handler(handle_, kStepsPerProgressCall, countUpdateSteps, &budget);
    }
    ~UpdateScriptGuard() {
        sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
        sqlite3_set_authorizer(handle_, nullptr, nullptr);
    }
    UpdateScriptGuard(const UpdateScriptGuard&) = delete;
    UpdateScriptGuard& operator=(const UpdateScriptGuard&) = delete;

private:
    sqlite3* handle_;
};

bool recordDataVersion(SqlDatabase& db, const std::string& dataVersion) {
    if (dataVersion.empty()) return false;
    if (!db.executeUpdate("update versions_ios set global_value = ? where global_key = 'global_data_ver'",
                          {Value(dataVersion)})) {
        return false;
    }
    return db.changes() > 0;
}
}  // namespace

std::int64_t OVUpdateScript::stepBudget() {
    const std::string setting = str::trim(DeploymentSettings::shared().string("gameDataUpdateStepBudget"));
    // A setting that is not a whole number ("5e4", "50000x") is no budget.
    const std::int64_t budget = str::wholeNumber<std::int64_t>(setting).value_or(0);
    return budget > 0 ? budget : kDefaultStepBudget;
}

bool OVUpdateScript::apply(SqlDatabase& db, const std::string& script) { return run(db, script, std::nullopt); }

bool OVUpdateScript::apply(SqlDatabase& db, const std::string& script, const std::string& dataVersion) {
    if (dataVersion.empty()) return false;  // nothing to record it under: never run
    return run(db, script, dataVersion);
}

bool OVUpdateScript::run(SqlDatabase& db, const std::string& script, const std::optional<std::string>& dataVersion) {
    sqlite3* handle = db.sqliteHandle();
    if (!handle || !db.beginExclusiveTransaction()) return false;
    StepBudget budget{stepBudget()};
    bool ran = false;
    {
        UpdateScriptGuard guard(handle, budget);
        ran = db.executeStatements(script);
    }
    if (ran && dataVersion && !recordDataVersion(db, *dataVersion)) {
        Log::warning(kUpdateScriptTag, "the data version of an update script could not be recorded; rolled back");
        ran = false;
    } else if (!ran) {
        Log::warning(kUpdateScriptTag, budget.exceeded ? std::string("an update script ran past its step budget and "
                                                                     "was rolled back")
                                                       : "an update script failed and was rolled back: " +
                                                             db.lastErrorMessage());
    }
    if (!ran) {
        if (db.inTransaction()) db.rollback();
        return false;
    }
    if (!db.commit()) {
        if (db.inTransaction()) db.rollback();
        return false;
    }
    return true;
}
