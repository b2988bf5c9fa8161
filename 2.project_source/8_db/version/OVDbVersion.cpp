/*
 * Keeps the version entries of versions_ios and brings the game data tables up to date. Server
 * changes arrive as a script, which goes to OVUpdateScript, or as a document of table names with
 * row lists, which syncServerData applies row by row. For each row upsertRow searches by the keys
 * listed in dicTablesNameAndPromaryKey and then runs an update or an insert. The gen functions
 * return the SQL and fill the values to bind separately, so the two have to be used together.
 */
#include "8_db/version/OVDbVersion.h"

#include "8_db/version/OVUpdateScript.h"
#include "core/Value.h"
#include "foundation/StringFormat.h"
#include "sqlite/SqlDatabaseQueue.h"
#include "sqlite/SqlResultSet.h"

namespace {

// Numbers the key parameters, so a compound key gets the suffixes _0, _1 and so on and its values
// do not overwrite each other.
std::string whereParameter(std::size_t index) {
    return std::string(FZDbBase::kWhereParameter) + "_" + std::to_string(index);
}

// Runs the upsert of one row inside the open transaction; false when a
// statement failed. Rows without their key values or without a buildable
// statement are skipped.
bool upsertRow(SqlDatabase& db, const std::string& table, const Value& key, const Value& row) {
    if (!row.is_object()) return true;
    std::vector<std::string> keys;
    if (key.is_string()) keys.push_back(key.get<std::string>());
    else for (const auto& k : key) keys.push_back(k.get<std::string>());
    // One key gives "where code=?". Several keys start from a condition that is true, so each can
    // be appended with " and ", as in "where 1 = 1 and boss_type=? and boss_code=?", with the
    // names as identifier writes them.
    std::string condition = keys.size() == 1 ? "where " : "where 1 = 1";
    std::vector<Value> keyValues;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto found = row.find(keys[i]);
        auto column = FZDbBase::identifier(keys[i]);
        // True here means skipped, not written; the caller goes on with the next row and keeps the
        // transaction.
        if (found == row.end() || found->is_null() || !column) return true;
        condition += (keys.size() == 1 ? "" : " and ") + *column + "=?";
        keyValues.push_back(*found);
    }
    auto existing = db.executeQuery(format("select * from %@ %@", table, condition), keyValues);
    if (!existing) return false;
    bool exists = existing->next();
    // Closed before the write below, so this read is no longer open on the table being changed.
    existing->close();
    if (exists) {
        Value parameters;
        auto sql = keys.size() == 1 ? OVDbVersion::genUpdateSqlWithKeyName(keys[0], row, table, parameters)
                                    : OVDbVersion::genUpdateSqlWithKeyNames(keys, row, table, parameters);
        // When no statement can be built the row counts as done; false is kept for a statement
        // that failed to run.
        return !sql || db.executeUpdateWithParameterDictionary(*sql, parameters);
    }
    std::vector<Value> arguments;
    auto sql = OVDbVersion::genInsertSql(row, table, arguments);
    return !sql || db.executeUpdate(*sql, arguments);
}

}  // namespace

OptString OVDbVersion::getTableName() const { return std::string("versions_ios"); }

OptString OVDbVersion::globalValue(const char* key) const {
    OptString value;
    auto q = queue();
    if (!q) return value;
    q->inDatabase([&](SqlDatabase& db) {
        auto rs = db.executeQuery("select * from versions_ios where global_key = ?", {Value(key)});
        if (!rs) return;
        if (rs->next()) value = text(*rs, "global_value");
        rs->close();
    });
    return value;
}

bool OVDbVersion::updateGlobalValue(const char* key, const OptString& value) const {
    // An unset or empty version is refused, so it cannot wipe the stored one. The statement below
    // is a plain update and does not add a row for a missing key.
    if (!nonEmpty(value)) return false;
    return runUpdate("update versions_ios set global_value = ? where global_key = ? ", {Value(*value), Value(key)});
}

OptString OVDbVersion::getGlobalVer() const { return globalValue("global_ver"); }
OptString OVDbVersion::getGlobalDataVer() const { return globalValue("global_data_ver"); }
OptString OVDbVersion::getGlobalUsn() const { return globalValue("global_usn"); }
bool OVDbVersion::updateGlobalVer(const OptString& value) const { return updateGlobalValue("global_ver", value); }
bool OVDbVersion::updateGlobalDataVer(const OptString& value) const {
    return updateGlobalValue("global_data_ver", value);
}
bool OVDbVersion::updateGlobalUsn(const OptString& value) const { return updateGlobalValue("global_usn", value); }

bool OVDbVersion::syncServerSqlData(const std::string& script) const {
    auto q = queue();
    if (!q) return false;
    // Stays false unless the block runs and the script reports success.
    bool applied = false;
    q->inDatabase([&](SqlDatabase& db) { applied = OVUpdateScript::apply(db, script); });
    return applied;
}

bool OVDbVersion::syncServerSqlData(const std::string& script, const std::string& dataVersion) const {
    auto q = queue();
    if (!q) return false;
    bool applied = false;
    q->inDatabase([&](SqlDatabase& db) { applied = OVUpdateScript::apply(db, script, dataVersion); });
    return applied;
}

// Applies the document in one transaction: if a row fails in the third table, the rows written to
// the first two are undone as well. Tables without a listed key and values that are not arrays are
// passed over, so true does not mean that everything in the document was stored.
bool OVDbVersion::syncServerData(const Value& document) const {
    auto q = queue();
    if (!q || !document.is_object()) return false;
    const Value& keys = dicTablesNameAndPromaryKey();
    bool ok = true;
    q->inTransaction([&](SqlDatabase& db, bool& rollback) {
        for (const auto& [table, rows] : document.items()) {
            auto key = keys.find(table);
            if (key == keys.end() || !rows.is_array()) continue;
            for (const auto& row : rows) {
                if (!upsertRow(db, table, *key, row)) {
                    ok = false;
                    rollback = true;
                    return;
                }
            }
        }
    });
    return ok;
}

std::vector<std::string> OVDbVersion::arrayTablesName() {
    std::vector<std::string> names;
    for (const auto& [table, key] : dicTablesNameAndPromaryKey().items()) names.push_back(table);
    return names;
}

const Value& OVDbVersion::dicTablesNameAndPromaryKey() {
    // A string names a single key column, an array a compound key. The columns have to identify
    // one row, since an update changes whatever rows match them. The list also decides which
    // tables syncServerData accepts. Being static, it outlives the call, so the returned reference
    // stays valid.
    static const Value keys = {
        {"hero", "code"},
        {"hero_attr", "code"},
        {"hero_level_info", "code"},
        {"hero_position", "code"},
        {"hero_relate_position", "hero_code"},
        {"hero_relation", "code"},
        {"hero_skin", "code"},
        {"item", "code"},
        {"item_relate_type", "item_code"},
        {"item_type", "code"},
        {"main_attribute", "code"},
        {"pve_battle_rank", "code"},
        {"pve_boss_mapping", Value::array({"boss_type", "boss_code"})},
        {"pve_boss_skill", Value::array({"boss_code", "order"})},
        {"pve_drop_item", "code"},
        {"skill", "code"},
        {"PVE_boss", "code"},
        {"PVE_map", "code"},
        {"PVE_map_type", "code"},
    };
    return keys;
}

bool OVDbVersion::exist(const OptString& keyColumn, const Value& row, const OptString& table) const {
    if (!nonEmpty(table) || !nonEmpty(keyColumn) || !row.is_object()) return false;
    auto column = identifier(*keyColumn);
    auto value = row.find(*keyColumn);
    // A row without the key column gives false, and no query is run.
    if (!column || value == row.end()) return false;
    return runHasRow(format("select * from %@ where %@=?", *table, *column), {*value});
}

OptString OVDbVersion::genUpdateSqlWithKeyName(const OptString& keyColumn, const Value& row, const OptString& table,
                                               Value& parameters) {
    auto sql = FZDbBase::genUpdateSqlWithKeyName(keyColumn, row, table);
    if (!sql) return std::nullopt;
    parameters = row;
    parameters.erase(*keyColumn);
    // The key value is taken from the row because the copy has just lost it. It is bound under its
    // own name, apart from the columns being set.
    parameters[kWhereParameter] = row.at(*keyColumn);
    return sql;
}

// Builds the update for a compound key. Key columns move from the set list to the condition, each
// with a numbered parameter. The caller's parameters are assigned only once the SQL can be built,
// so they stay unchanged when none is returned.
OptString OVDbVersion::genUpdateSqlWithKeyNames(const std::vector<std::string>& keyColumns, const Value& row,
                                                const OptString& table, Value& parameters) {
    if (keyColumns.empty() || !row.is_object() || row.empty() || !table) return std::nullopt;
    Value rest = row;
    std::string condition = "where 1= 1";
    Value whereValues = Value::object();
    for (std::size_t i = 0; i < keyColumns.size(); ++i) {
        auto column = identifier(keyColumns[i]);
        auto value = row.find(keyColumns[i]);
        if (!column || value == row.end()) return std::nullopt;
        condition += format(" and %@=:%@", *column, whereParameter(i));
        whereValues[whereParameter(i)] = *value;
        rest.erase(keyColumns[i]);
    }
    auto set = setList(rest);
    if (!set) return std::nullopt;
    parameters = rest;
    parameters.update(whereValues);
    return format("update %@ set %@ %@", *table, *set, condition);
}

OptString OVDbVersion::genInsertSql(const Value& row, const OptString& table, std::vector<Value>& arguments) {
    std::string columns, marks;
    arguments.clear();
    // Columns, marks and arguments come from the same call and have to stay in the same order, as
    // the marks are filled by position.
    if (!table || !insertLists(row, columns, marks, &arguments)) return std::nullopt;
    return format("insert into %@ (%@) values (%@)", *table, columns, marks);
}
