#pragma once
// The version rows of a game database (table "versions_ios") and the two ways
// the update server's data reaches the game tables: SQL scripts and the row
// upsert of a row-data document.
#include <string>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"

class OVDbVersion : public OVDbBase {
public:
    OptString getTableName() const override;

    OptString getGlobalVer() const;
    OptString getGlobalDataVer() const;
    OptString getGlobalUsn() const;
    // False without running for an absent or empty value; an update that finds
    // no row succeeds.
    bool updateGlobalVer(const OptString& value) const;
    bool updateGlobalDataVer(const OptString& value) const;
    bool updateGlobalUsn(const OptString& value) const;

    // Applies a script in one transaction under the update authorizer
    // (OVUpdateScript); true when the whole script was applied.
    bool syncServerSqlData(const std::string& script) const;
    // The same, recording `dataVersion` as the data version inside the
    // script's transaction; false (nothing applied) when it cannot be recorded.
    bool syncServerSqlData(const std::string& script, const std::string& dataVersion) const;
    // Upserts the rows of {table: [row, ...]} for the synced tables, all in one
    // transaction; true when no statement failed.
    bool syncServerData(const Value& document) const;

    static std::vector<std::string> arrayTablesName();
    // Table → key column (text) or key columns (list of two).
    static const Value& dicTablesNameAndPromaryKey();

    using FZDbBase::exist;
    using FZDbBase::genInsertSql;
    using FZDbBase::genUpdateSqlWithKeyName;
    // A row with the row's value of the key column exists in the table.
    bool exist(const OptString& keyColumn, const Value& row, const OptString& table) const;
    // The update of the row by one key column; `parameters` receives the
    // named parameters (the row without the key, plus the key's value).
    static OptString genUpdateSqlWithKeyName(const OptString& keyColumn, const Value& row, const OptString& table,
                                             Value& parameters);
    // The same by several key columns ("where 1= 1 and a=... and b=...").
    static OptString genUpdateSqlWithKeyNames(const std::vector<std::string>& keyColumns, const Value& row,
                                              const OptString& table, Value& parameters);
    // The insert of the row; `arguments` receives its values in column order.
    static OptString genInsertSql(const Value& row, const OptString& table, std::vector<Value>& arguments);

private:
    OptString globalValue(const char* key) const;
    bool updateGlobalValue(const char* key, const OptString& value) const;
};
