#pragma once
// Runs an SQL script of the game-data update server on the game database. The
// script is outside input, so it runs under an authorizer that allows only
// what an update needs on the tables of the main database (reading, insert,
// update, delete and the schema changes: create, alter and drop of tables and
// indexes, and the reindexing that a new index does) and refuses everything else (attach, pragma, transactions, triggers,
// views, virtual and temporary tables, other database files). The statements
// are split by SQLite's own parser, so a ";" inside a quoted text is safe, and
// the whole script runs in one exclusive transaction: a refused or failing
// statement rolls every statement of the script back.
#include <string>

class SqlDatabase;

class OVUpdateScript {
public:
    // True when every statement ran and the transaction committed. A script
    // with no statement at all is applied (nothing to do).
    static bool apply(SqlDatabase& db, const std::string& script);
};
