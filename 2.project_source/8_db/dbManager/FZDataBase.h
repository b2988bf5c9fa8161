#pragma once
// The handle of one open database file: it owns the file's serial database
// queue. Opened with a table-structure description, it first creates the
// missing tables, indexes and columns.
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "sqlite/SqlDatabase.h"

class SqlDatabaseQueue;

class FZDataBase : public NSObject {
public:
    // A queue on the path, opened read-write and create (flags 6) unless told
    // otherwise; queue() is absent when the file cannot be opened.
    explicit FZDataBase(const std::string& path, int flags = SqlOpenReadWrite | SqlOpenCreate);
    // A queue brought up to the statement map of the description `modelName`
    // (a property list "<modelName>.plist" of the main bundle).
    FZDataBase(const std::string& path, const std::string& modelName);
    ~FZDataBase() override;

    Ref<SqlDatabaseQueue> queue() const { return queue_; }
    void close();

    // Table name → statement dictionary for every table of the description;
    // empty when the resource is missing or unreadable.
    static Value getDataBaseStructFromFile(const std::string& modelName);
    // The statements of one table: its CREATE TABLE under the table name, one
    // ADD COLUMN per column, one CREATE INDEX per "PRIMARAY_INDEX…" key.
    static Value createTableModel(const Value& columns, const std::string& tableName);

private:
    Ref<SqlDatabaseQueue> queue_;
};
