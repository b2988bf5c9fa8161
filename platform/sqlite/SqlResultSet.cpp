/*
 * Steps a prepared statement row by row and converts the current row's columns to C++ values.
 * next() moves the cursor and sets onRow_, which the value getters check through readable() before
 * they touch SQLite. Getters by name first turn the name into an index and then share the path of
 * the getters by index. close(), also run by the destructor, hands the statement back to the
 * database if that still exists.
 */
#include "sqlite/SqlResultSet.h"

#include <sqlite3.h>

#include "core/Log.h"
#include "core/Value.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlStatement.h"

SqlResultSet::SqlResultSet(std::shared_ptr<SqlStatement> statement, Weak<SqlDatabase> database)
    : statement_(std::move(statement)), database_(std::move(database)) {}

SqlResultSet::~SqlResultSet() { close(); }

// Can be called repeatedly: the first call empties statement_, so later ones stop at the null
// check and the statement is given back once. The database is held weakly, so a result set does
// not keep it alive.
void SqlResultSet::close() {
    onRow_ = false;
    if (!statement_) return;
    auto statement = std::move(statement_);
    statement_.reset();
    if (auto database = database_.lock()) database->giveBack(std::move(statement));
    // Without its database the statement is finalized when dropped here.
}

bool SqlResultSet::next() {
    onRow_ = false;
    // Look-ups by name are counted from the start of each row, so the n-th one can be compared
    // with the n-th of the row before.
    readPosition_ = 0;
    // Stepping a finished statement would start it over.
    if (finished_ || !statement_ || !statement_->handle()) return false;
    int rc = sqlite3_step(statement_->handle());
    if (rc == SQLITE_ROW) return onRow_ = true;
    // Set for errors as well as for the normal end, so a failed query is not stepped again by a
    // later next().
    finished_ = true;
    if (rc == SQLITE_DONE) return false;
    if (auto database = database_.lock()) {
        database->recordError(statement_->sql());
    } else {
        Log::warning("sqlite",
                     std::string("query failed (") + sqlite3_errmsg(sqlite3_db_handle(statement_->handle())) + ")");
    }
    return false;
}

int SqlResultSet::columnCount() const {
    return statement_ && statement_->handle() ? sqlite3_column_count(statement_->handle()) : 0;
}

std::string SqlResultSet::columnName(int index) const {
    if (index < 0 || index >= columnCount()) return {};
    const char* name = sqlite3_column_name(statement_->handle(), index);
    return name ? name : "";
}

namespace {
// As strcasecmp compares: ASCII letters fold, the text ends at a NUL.
char sqlColumnFolded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string sqlColumnKey(const char* name) {
    std::string key(name);
    for (char& c : key) c = sqlColumnFolded(c);
    return key;
}

// `key` is already folded; `name` ends at its first NUL.
bool sqlColumnKeyMatches(const std::string& key, const char* name) {
    std::size_t i = 0;
    for (; i < key.size(); ++i) {
        if (name[i] == '\0' || sqlColumnFolded(name[i]) != key[i]) return false;
    }
    return name[i] == '\0';
}
}  // namespace

// Finds a column in two steps: the remembered reading order first, then the hash map. With columns
// "id" and "Name", reading "id" then "name" on the first row stores readOrder_ {0, 1}. On the next
// row the second look-up takes guess 1, compares "name" with the stored key "name" and returns 1
// without hashing. A different order still gives the right index, through the map.
int SqlResultSet::columnIndexForName(const std::string& name) const {
    if (!statement_ || !statement_->handle()) return -1;
    if (!columnIndexesMade_) {
        // SQL names are case-insensitive; the first column of that name wins.
        const int count = columnCount();
        bool complete = true;
        columnIndexes_.clear();
        columnKeys_.assign(static_cast<std::size_t>(count), std::string());
        firstOfName_.assign(static_cast<std::size_t>(count), false);
        for (int i = 0; i < count; ++i) {
            const char* column = sqlite3_column_name(statement_->handle(), i);
            if (column) {
                auto key = sqlColumnKey(column);
                // emplace() leaves an existing entry alone and reports whether it inserted, so for
                // columns "a", "A" the map keeps 0 and firstOfName_ becomes {true, false}.
                firstOfName_[static_cast<std::size_t>(i)] = columnIndexes_.emplace(key, i).second;
                columnKeys_[static_cast<std::size_t>(i)] = std::move(key);
            } else {
                complete = false;  // out of memory: ask again next time
            }
        }
        columnIndexesMade_ = complete;
        readOrder_.clear();
        readPosition_ = 0;
    }
    const std::size_t position = readPosition_++;
    if (position < readOrder_.size()) {
        const int guess = readOrder_[position];
        const auto column = static_cast<std::size_t>(guess);
        if (guess >= 0 && firstOfName_[column] && sqlColumnKeyMatches(columnKeys_[column], name.c_str())) return guess;
    }
    auto it = columnIndexes_.find(sqlColumnKey(name.c_str()));
    const int found = it == columnIndexes_.end() ? -1 : it->second;
    // A wrong guess is replaced, so the order adapts to the latest row. New positions are appended
    // up to a limit, 2 * 3 + 8 = 14 for three columns, so endless look-ups on one row cannot grow
    // the list. A name not found is stored as -1, which the shortcut skips.
    if (position < readOrder_.size()) {
        readOrder_[position] = found;
    } else if (position == readOrder_.size() && position < 2 * columnKeys_.size() + 8) {
        readOrder_.push_back(found);
    }
    return found;
}

bool SqlResultSet::readable(int index) const {
    return onRow_ && statement_ && statement_->handle() && index >= 0 &&
           index < sqlite3_column_count(statement_->handle());
}

bool SqlResultSet::columnIsNull(int index) const {
    return !readable(index) || sqlite3_column_type(statement_->handle(), index) == SQLITE_NULL;
}

std::string SqlResultSet::stringForColumnIndex(int index) const {
    if (!readable(index)) return {};
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_->handle(), index));
    // The text is fetched before its size: sqlite3_column_text may convert the value, and the byte
    // count then belongs to the converted UTF-8. Passing the size keeps text after an embedded
    // NUL.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_->handle(), index))) : "";
}

int SqlResultSet::intForColumnIndex(int index) const {
    // SQLite gives the low 32 bits of a larger integer, so 4294967297 reads as 1;
    // longLongIntForColumnIndex() keeps the full value.
    return readable(index) ? sqlite3_column_int(statement_->handle(), index) : 0;
}

int64_t SqlResultSet::longLongIntForColumnIndex(int index) const {
    return readable(index) ? sqlite3_column_int64(statement_->handle(), index) : 0;
}

double SqlResultSet::doubleForColumnIndex(int index) const {
    return readable(index) ? sqlite3_column_double(statement_->handle(), index) : 0.0;
}

Bytes SqlResultSet::dataForColumnIndex(int index) const {
    if (!readable(index)) return {};
    auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_->handle(), index));
    return data ? Bytes(data, data + sqlite3_column_bytes(statement_->handle(), index)) : Bytes{};
}

Value SqlResultSet::objectForColumnIndex(int index) const {
    if (!readable(index)) return nullptr;
    // The stored type has to be read before a getter runs, because a converting read can leave the
    // reported type undefined.
    switch (sqlite3_column_type(statement_->handle(), index)) {
        case SQLITE_INTEGER:
            return longLongIntForColumnIndex(index);
        case SQLITE_FLOAT:
            return doubleForColumnIndex(index);
        case SQLITE_TEXT:
            return stringForColumnIndex(index);
        case SQLITE_BLOB:
            return Value::binary(dataForColumnIndex(index));
        default:
            return nullptr;
    }
}

// Empty when not on a row. Of columns with the same name the last one stays: "SELECT 1 AS a, 2 AS
// a" gives 2 here, while a look-up by name reads the first, 1.
Value SqlResultSet::resultDictionary() const {
    Value row = Value::object();
    if (!onRow_) return row;
    const int count = columnCount();
    for (int i = 0; i < count; ++i) row[columnName(i)] = objectForColumnIndex(i);
    return row;
}

std::string SqlResultSet::stringForColumn(const std::string& name) const {
    // An unknown name becomes index -1, which readable() refuses, so the getter falls back to its
    // empty value.
    return stringForColumnIndex(columnIndexForName(name));
}
int SqlResultSet::intForColumn(const std::string& name) const { return intForColumnIndex(columnIndexForName(name)); }
int64_t SqlResultSet::longLongIntForColumn(const std::string& name) const {
    return longLongIntForColumnIndex(columnIndexForName(name));
}
double SqlResultSet::doubleForColumn(const std::string& name) const {
    return doubleForColumnIndex(columnIndexForName(name));
}
Bytes SqlResultSet::dataForColumn(const std::string& name) const {
    return dataForColumnIndex(columnIndexForName(name));
}
bool SqlResultSet::columnIsNull(const std::string& name) const { return columnIsNull(columnIndexForName(name)); }
Value SqlResultSet::objectForColumn(const std::string& name) const {
    return objectForColumnIndex(columnIndexForName(name));
}
