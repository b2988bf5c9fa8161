#pragma once
// Runs an SQL script of the game-data update server on the game database. The
// script is outside input, so it runs under an authorizer that allows only
// what an update needs on the tables of the main database (reading, insert,
// update, delete and the schema changes: create, alter and drop of tables and
// indexes, and the reindexing that a new index does) and refuses everything
// else (attach, pragma, transactions, triggers, views, virtual and temporary
// tables, other database files, the tokenizer registry of full-text search,
// and dropping or altering the versions table). The statements are split by
// SQLite's own parser, so a ";" inside a quoted text is safe, and the whole
// script runs in one exclusive transaction: a refused or failing statement
// rolls every statement of the script back.
//
// The script also runs under a budget of SQLite virtual-machine steps, so that
// a script that would run long (a cross join) cannot hold the transaction: past
// the budget it is interrupted and rolled back. Steps, not seconds, so the
// result does not depend on the machine's load.
#include <cstdint>
#include <optional>
#include <string>

class SqlDatabase;

class OVUpdateScript {
public:
    // True when every statement ran and the transaction committed. A script
    // with no statement at all is applied (nothing to do).
    static bool apply(SqlDatabase& db, const std::string& script);
    // The same, and the data version ("global_data_ver" of "versions_ios") is
    // set to `dataVersion` inside the script's transaction: a script whose
    // version cannot be recorded (an empty version, no version row) is rolled
    // back, so a script never stays applied without its version.
    static bool apply(SqlDatabase& db, const std::string& script, const std::string& dataVersion);

    // The step budget of one script: the deployment setting
    // "gameDataUpdateStepBudget" (common block) when it holds a positive
    // integer, kDefaultStepBudget otherwise.
    static std::int64_t stepBudget();
    // About a second of work on a phone; the 5,000-statement benchmark script
    // takes about a tenth of it.
    static constexpr std::int64_t kDefaultStepBudget = 200'000'000;

private:
    static bool run(SqlDatabase& db, const std::string& script, const std::optional<std::string>& dataVersion);
};
