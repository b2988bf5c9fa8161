#pragma once
// The rows of one query, read one at a time. Getters read the current row
// (after next() gave true); an unknown column name reads as NULL (empty text,
// 0, empty bytes, null value).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class SqlDatabase;
class SqlStatement;

class SqlResultSet : public NSObject {
public:
    SqlResultSet(std::shared_ptr<SqlStatement> statement, Weak<SqlDatabase> database);
    ~SqlResultSet() override;

    // Steps to the next row; false when there is none, on error (recorded on
    // the database) or after close().
    bool next();
    int columnCount() const;
    std::string columnName(int index) const;
    int columnIndexForName(const std::string& name) const;  // -1 when none

    std::string stringForColumn(const std::string& name) const;
    std::string stringForColumnIndex(int index) const;
    int intForColumn(const std::string& name) const;
    int intForColumnIndex(int index) const;
    int64_t longLongIntForColumn(const std::string& name) const;
    int64_t longLongIntForColumnIndex(int index) const;
    double doubleForColumn(const std::string& name) const;
    double doubleForColumnIndex(int index) const;
    Bytes dataForColumn(const std::string& name) const;
    Bytes dataForColumnIndex(int index) const;
    bool columnIsNull(const std::string& name) const;
    bool columnIsNull(int index) const;
    // null / integer / real / text; a blob gives a binary value (the type
    // that binds back as a blob).
    Value objectForColumn(const std::string& name) const;
    Value objectForColumnIndex(int index) const;
    // Column name → value of the current row, in column order.
    Value resultDictionary() const;

    // Gives the statement back to the database; later reads give NULL.
    void close();

private:
    bool readable(int index) const;

    std::shared_ptr<SqlStatement> statement_;
    // Lower-cased column name → its first index, made on the first look-up
    // by name: rows are read by name column after column, row after row.
    mutable std::unordered_map<std::string, int> columnIndexes_;
    // Each column's lower-cased name, and whether it is the first of that
    // name. Every row is mostly read by the same names in the same order, so
    // the n-th look-up of a row first compares the column the n-th look-up of
    // the row before found, without hashing or copying the name.
    mutable std::vector<std::string> columnKeys_;
    mutable std::vector<bool> firstOfName_;
    mutable std::vector<int> readOrder_;
    mutable std::size_t readPosition_ = 0;
    mutable bool columnIndexesMade_ = false;
    Weak<SqlDatabase> database_;
    bool onRow_ = false;
    bool finished_ = false;  // no more rows (or an error)
};
