/*
 * Gives table classes their common insert, update, delete and query operations. A subclass
 * supplies the table name and builds a model from a row; the methods here compose the SQL and run
 * it on the shared queue. Values are bound as parameters, while column names taken from
 * dictionaries and key arguments pass through identifier, since SQL cannot bind a name. A missing
 * queue or table, or a bad column name, ends an operation with false, null or an empty result.
 */
#include "8_db/dbManager/FZDbBase.h"

#include <sqlite3.h>

#include <cctype>

#include "core/Value.h"
#include "foundation/Crypto.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "sqlite/SqlDatabaseQueue.h"
#include "sqlite/SqlResultSet.h"

namespace {

bool isPlainIdentifier(const std::string& name) {
    if (name.empty()) return false;
    // A name may not start with a digit: "_id" passes and "2nd" fails. The cast matters because
    // isalpha and isalnum are undefined for negative char values.
    if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}

bool nonEmptyDictionary(const Value& values) { return values.is_object() && !values.empty(); }

}  // namespace

FZDbBase::FZDbBase() = default;
FZDbBase::~FZDbBase() = default;

Ref<SqlDatabaseQueue> FZDbBase::queue() const { return queue_; }
void FZDbBase::setQueue(Ref<SqlDatabaseQueue> queue) { queue_ = std::move(queue); }
// Without an override there is no table, so operations such as save and getAll do nothing and
// report failure or an empty list.
OptString FZDbBase::getTableName() const { return std::nullopt; }
Ref<NSObject> FZDbBase::buildModelWithField(SqlResultSet&) const { return nullptr; }

OptString FZDbBase::identifier(const std::string& name) {
    if (!isPlainIdentifier(name)) return std::nullopt;
    // SQLite keywords are usable as column names only in quotes: order becomes "order" with its
    // quotes, while title stays bare. The check above has already ruled out quotes inside the
    // name.
    if (sqlite3_keyword_check(name.c_str(), static_cast<int>(name.size()))) return "\"" + name + "\"";
    return name;
}

// Builds both lists in one pass so that they and the arguments share one order: keys age and name
// give "age,name" and "?,?". On false the outputs may be half filled and must not be used.
// Arguments are appended, so pass an empty vector.
bool FZDbBase::insertLists(const Value& values, std::string& columns, std::string& marks, std::vector<Value>* args) {
    if (!nonEmptyDictionary(values)) return false;
    columns.clear();
    marks.clear();
    for (const auto& [key, value] : values.items()) {
        auto column = identifier(key);
        if (!column) return false;
        columns += *column + ",";
        marks += "?,";
        if (args) args->push_back(value);
    }
    // The dictionary is not empty, so there is a trailing comma to remove.
    columns.pop_back();
    marks.pop_back();
    return true;
}

OptString FZDbBase::setList(const Value& values) {
    if (!nonEmptyDictionary(values)) return std::nullopt;
    std::string list;
    for (const auto& [key, value] : values.items()) {
        auto column = identifier(key);
        // The parameter name for the row's key is refused as a column, because both values would
        // need the same entry in the parameter dictionary.
        if (!column || key == kWhereParameter) return std::nullopt;
        // The column may be quoted, but the parameter keeps the plain key, under which its value
        // is looked up: "name=:name".
        list += *column + "=:" + key + ",";
    }
    list.pop_back();
    return list;
}

OptString FZDbBase::text(const SqlResultSet& row, const std::string& column) {
    // Keeps SQL NULL, returned as none, apart from an empty string.
    if (row.columnIsNull(column)) return std::nullopt;
    return row.stringForColumn(column);
}

// --- Running ------------------------------------------------------------

bool FZDbBase::runUpdate(const std::string& sql, const std::vector<Value>& args) const {
    auto q = queue();
    if (!q) return false;
    bool ok = false;
    // The result leaves through a captured local, which relies on inDatabase finishing the block
    // before it returns.
    q->inDatabase([&](SqlDatabase& db) { ok = db.executeUpdate(sql, args); });
    return ok;
}

bool FZDbBase::runUpdateNamed(const std::string& sql, const Value& params) const {
    auto q = queue();
    if (!q) return false;
    bool ok = false;
    q->inDatabase([&](SqlDatabase& db) { ok = db.executeUpdateWithParameterDictionary(sql, params); });
    return ok;
}

bool FZDbBase::runHasRow(const std::string& sql, const std::vector<Value>& args) const {
    auto q = queue();
    if (!q) return false;
    bool found = false;
    q->inDatabase([&](SqlDatabase& db) {
        if (auto rs = db.executeQuery(sql, args)) {
            // One step is enough to know whether a row exists; the result set is closed before the
            // database is given back.
            found = rs->next();
            rs->close();
        }
    });
    return found;
}

bool FZDbBase::runUpdateOrInsert(const std::string& updateSql, const std::vector<Value>& updateArgs,
                                 const Value& insertValues) const {
    auto q = queue();
    auto table = getTableName();
    if (!q || !table) return false;
    std::string columns, marks;
    std::vector<Value> insertArgs;
    // Prepared up front but checked only at the insert, so unusable insert values do not stop an
    // update that finds its row.
    const bool canInsert = insertLists(insertValues, columns, marks, &insertArgs);
    bool ok = false;
    // Both statements run in one block, so no other work on this queue can slip between the update
    // and the insert.
    q->inDatabase([&](SqlDatabase& db) {
        if (!updateSql.empty()) {
            // A failed update ends with false and no insert. Only an update that ran and touched
            // no row goes on to the insert; an empty updateSql goes there directly.
            if (!db.executeUpdate(updateSql, updateArgs)) return;
            if (db.changes() > 0) {
                ok = true;
                return;
            }
        }
        if (canInsert) ok = db.executeUpdate(format("insert into %@ (%@) values (%@)", *table, columns, marks), insertArgs);
    });
    return ok;
}

std::vector<Ref<NSObject>> FZDbBase::runModels(const std::string& sql, const std::vector<Value>& args) const {
    std::vector<Ref<NSObject>> models;
    auto q = queue();
    if (!q) return models;
    q->inDatabase([&](SqlDatabase& db) {
        auto rs = db.executeQuery(sql, args);
        if (!rs) return;
        while (rs->next()) {
            // A row for which the subclass returns null is left out, so the list can be shorter
            // than the result set.
            if (auto model = buildModelWithField(*rs)) models.push_back(std::move(model));
        }
        rs->close();
    });
    return models;
}

// --- Table operations ---------------------------------------------------

bool FZDbBase::save(const Value& values) const {
    auto table = getTableName();
    std::string columns, marks;
    std::vector<Value> args;
    if (!table || !insertLists(values, columns, marks, &args)) return false;
    return runUpdate(format("insert into %@ (%@) values (%@)", *table, columns, marks), args);
}

bool FZDbBase::update(const OptString& rowId, const Value& values) const {
    auto sql = genUpdateSql(rowId, values);
    if (!sql) return false;
    Value params = values;
    // The statement names the row's id by this parameter, so it is added to a copy of the values.
    // rowId can be read here because genUpdateSql returns none when it is absent or empty.
    params[kWhereParameter] = *rowId;
    return runUpdateNamed(*sql, params);
}

bool FZDbBase::updateKey(const OptString& key, const OptString& keyValue, const Value& values) const {
    auto table = getTableName();
    if (!table || !nonEmpty(key)) return false;
    auto keyColumn = identifier(*key);
    auto set = setList(values);
    if (!keyColumn || !set) return false;
    Value params = values;
    // A missing key value is bound as an empty string, so it matches rows whose key is empty text,
    // not NULL.
    params[kWhereParameter] = keyValue.value_or("");
    return runUpdateNamed(format("update %@ set %@ where %@=:%@", *table, *set, *keyColumn, kWhereParameter),
                          params);
}

bool FZDbBase::exist(const OptString& rowId) const {
    if (!nonEmpty(rowId)) return false;
    return exist(std::string("id"), rowId);
}

bool FZDbBase::exist(const OptString& column, const OptString& value) const {
    auto table = getTableName();
    if (!nonEmpty(table) || !nonEmpty(column)) return false;
    auto name = identifier(*column);
    if (!name) return false;
    // A missing value is compared as an empty string; a NULL column never matches "=".
    return runHasRow(format("select * from %@ where %@=?", *table, *name), {Value(value.value_or(""))});
}

std::string FZDbBase::getCountSql() const {
    auto table = getTableName().value_or("");
    // Only tables that keep deleted rows (an "isExpunged" column) leave them
    // out of the count; the others count every row.
    bool hasExpunged = false;
    // Without a queue the flag stays false and the plain count is returned.
    if (auto q = queue()) {
        q->inDatabase([&](SqlDatabase& db) { hasExpunged = db.columnExists("isExpunged", table); });
    }
    return hasExpunged ? format("select count(1) from %@ where isExpunged=0", table)
                       : format("select count(1) from %@", table);
}

std::int64_t FZDbBase::getCount() const {
    // Fetched first because getCountSql enters the queue itself; calling it inside the block below
    // would nest one inDatabase in another.
    std::string sql = getCountSql();
    auto q = queue();
    if (!q) return 0;
    std::int64_t count = 0;
    q->inDatabase([&](SqlDatabase& db) {
        if (auto rs = db.executeQuery(sql)) {
            if (rs->next()) count = rs->longLongIntForColumnIndex(0);
            rs->close();
        }
    });
    return count;
}

bool FZDbBase::removeById(const OptString& rowId) const {
    auto table = getTableName();
    if (!table || !nonEmpty(rowId)) return false;
    return runUpdate(format("delete from %@ where id=?", *table), {Value(*rowId)});
}

std::vector<Ref<NSObject>> FZDbBase::queryWithWhereField(const OptString& condition,
                                                         const std::vector<Value>& args) const {
    auto table = getTableName();
    if (!table) return {};
    // The condition goes into the SQL as it stands, so it must bring its own keyword, as in "where
    // code = ?", and pass its values through args.
    return runModels(format("select * from %@ %@ ", *table, condition.value_or("")), args);
}

std::vector<Ref<NSObject>> FZDbBase::queryWithWhereField(const OptString& condition) const {
    return queryWithWhereField(condition, {});
}

std::vector<Ref<NSObject>> FZDbBase::getAll() const { return queryWithWhereField(std::nullopt); }

Ref<NSObject> FZDbBase::getByCode(std::int64_t code) const {
    auto list = queryWithWhereField(std::string("where code = ?"), {Value(code)});
    // If several rows share the code, the last one returned wins; the query sets no order.
    return list.empty() ? nullptr : list.back();
}

// --- Statement texts ------------------------------------------------------

OptString FZDbBase::genUpdateSql(const OptString& rowId, const Value& values) const {
    auto table = getTableName();
    if (!table || !nonEmpty(rowId)) return std::nullopt;
    auto set = setList(values);
    if (!set) return std::nullopt;
    return format("update %@ set %@ where id=:%@", *table, *set, kWhereParameter);
}

OptString FZDbBase::genUpdateSqlWithKeyName(const OptString& key, const Value& values, const OptString& table) {
    // The key must be among the values, although its value is not put into the text.
    if (!nonEmpty(key) || !nonEmptyDictionary(values) || !table || !values.contains(*key)) return std::nullopt;
    auto keyColumn = identifier(*key);
    if (!keyColumn) return std::nullopt;
    Value rest = values;
    // The key moves from the set list to the where clause: key id with values id and name sets
    // only name. If nothing else is left, setList returns none and so does this method.
    rest.erase(*key);
    auto set = setList(rest);
    if (!set) return std::nullopt;
    return format("update %@ set %@ where %@=:%@", *table, *set, *keyColumn, kWhereParameter);
}

OptString FZDbBase::genInsertSql(const Value& values) const { return genInsertSql(values, getTableName()); }

OptString FZDbBase::genInsertSql(const Value& values, const OptString& table) {
    std::string columns, marks;
    // No arguments are collected here; the caller must bind the values in the dictionary's own
    // order.
    if (!table || !insertLists(values, columns, marks, nullptr)) return std::nullopt;
    return format("insert into %@ (%@) values (%@)", *table, columns, marks);
}

// A UUID in the usual 36-character form loses its four hyphens, leaving 32 characters.
std::string FZDbBase::getGuid() { return str::replace(Crypto::uuidString(), "-", ""); }

std::string FZDbBase::likeContainsPattern(const std::string& text) {
    std::string pattern = "%";
    for (char c : text) {
        // Escapes the LIKE wildcards and the escape character itself, so that they match
        // literally: 50% becomes %50\%%. SQLite has no default escape character, so the query must
        // add ESCAPE '\'.
        if (c == '\\' || c == '%' || c == '_') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}
