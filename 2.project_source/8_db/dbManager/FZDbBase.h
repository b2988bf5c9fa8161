#pragma once
// Base of every table class: builds the insert, update, existence, count,
// delete and select statements of one table from dictionaries, runs them on the
// table's database queue (waiting for them) and turns result rows into models
// through buildModelWithField(), which each table class overrides.
//
// Failures give false, none, 0 or an empty list; nothing is reported.
// Values of inserts and updates and the ids and keys of WHERE clauses are bound
// as parameters; column names must be plain identifiers (letters, digits,
// "_"), and a keyword used as a name is quoted, so no value can change what a
// statement does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class SqlDatabaseQueue;
class SqlResultSet;

using OptString = std::optional<std::string>;

class FZDbBase : public NSObject {
public:
    FZDbBase();
    ~FZDbBase() override;

    // The queue the statements run on; absent until set.
    virtual Ref<SqlDatabaseQueue> queue() const;
    virtual void setQueue(Ref<SqlDatabaseQueue> queue);

    virtual OptString getTableName() const;
    // One model from the current row; the base gives none.
    virtual Ref<NSObject> buildModelWithField(SqlResultSet& row) const;
    virtual std::string getCountSql() const;

    // values: dictionary column → value.
    bool save(const Value& values) const;
    bool update(const OptString& rowId, const Value& values) const;
    bool updateKey(const OptString& key, const OptString& keyValue, const Value& values) const;
    bool exist(const OptString& rowId) const;
    bool exist(const OptString& column, const OptString& value) const;
    std::int64_t getCount() const;
    bool removeById(const OptString& rowId) const;

    // "select * from <table> <condition> "; `args` bind to "?" marks of the
    // condition. Rows for which no model results are skipped.
    // (An overload rather than a default argument: Value is incomplete here.)
    std::vector<Ref<NSObject>> queryWithWhereField(const OptString& condition) const;
    std::vector<Ref<NSObject>> queryWithWhereField(const OptString& condition,
                                                   const std::vector<Value>& args) const;
    std::vector<Ref<NSObject>> getAll() const;
    // The last model with that code; none when there is none.
    Ref<NSObject> getByCode(std::int64_t code) const;

    // Statement texts, not run. The update texts bind the WHERE value to
    // ":ov_where_value"; in the text of genUpdateSqlWithKeyName the set
    // list leaves the key column out.
    OptString genUpdateSql(const OptString& rowId, const Value& values) const;
    static OptString genUpdateSqlWithKeyName(const OptString& key, const Value& values, const OptString& table);
    OptString genInsertSql(const Value& values) const;
    static OptString genInsertSql(const Value& values, const OptString& table);

    // A new random identifier: 32 upper-case hexadecimal digits.
    static std::string getGuid();

    // --- Shared with the table classes ---------------------------------
    // The name of the named parameter that carries a WHERE value.
    static constexpr const char* kWhereParameter = "ov_where_value";
    // A column or table name as written into a statement: none when it is not
    // a plain identifier; quoted when it is an SQL keyword ("order").
    static OptString identifier(const std::string& name);
    // "a,b" and "?,?" of an insert, with the values in the same order; false
    // when `values` is not a non-empty dictionary of plain column names.
    static bool insertLists(const Value& values, std::string& columns, std::string& marks,
                            std::vector<Value>* args);
    // "a=:a,b=:b"; none for an empty set or a name that is not an identifier.
    static OptString setList(const Value& values);
    // Text of a column (none for NULL).
    static OptString text(const SqlResultSet& row, const std::string& column);
    static bool nonEmpty(const OptString& s) { return s && !s->empty(); }
    // The bound value of "like ? escape '\\'" that finds `text` inside a
    // column: "%text%" with "\\", "%" and "_" escaped, so they match themselves.
    static std::string likeContainsPattern(const std::string& text);
    static constexpr const char* kLikeEscapeClause = " escape '\\'";

    template <class T>
    static std::vector<Ref<T>> modelsOf(const std::vector<Ref<NSObject>>& objects) {
        std::vector<Ref<T>> out;
        out.reserve(objects.size());
        for (const auto& o : objects) {
            if (auto t = as<T>(o)) out.push_back(std::move(t));
        }
        return out;
    }

protected:
    // Runs a statement that gives no rows on the queue; false when there is no
    // queue or it fails. Exactly one of args / params is used.
    bool runUpdate(const std::string& sql, const std::vector<Value>& args) const;
    bool runUpdateNamed(const std::string& sql, const Value& params) const;
    bool runHasRow(const std::string& sql, const std::vector<Value>& args) const;
    // Runs `updateSql`; when it changed no row, inserts `insertValues` into
    // the table (nothing when they are not a non-empty dictionary: false).
    // Both in one queue block, so two savers of the same row cannot both
    // find it missing and insert it twice.
    bool runUpdateOrInsert(const std::string& updateSql, const std::vector<Value>& updateArgs,
                           const Value& insertValues) const;
    std::vector<Ref<NSObject>> runModels(const std::string& sql, const std::vector<Value>& args) const;

private:
    Ref<SqlDatabaseQueue> queue_;
};
