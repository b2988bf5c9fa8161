#pragma once
// One prepared statement of a SqlDatabase (internal to this library). The
// database finalizes it on close, after which handle() is null.
#include <span>
#include <string>

#include "core/ValueFwd.h"

struct sqlite3_stmt;

class SqlStatement {
public:
    SqlStatement(sqlite3_stmt* handle, std::string sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    sqlite3_stmt* handle() const { return handle_; }
    const std::string& sql() const { return sql_; }

    // Texts and blobs are bound in place when the values outlive every step
    // of this use (an update), and copied when they may not (a query whose
    // result set lives on).
    enum class Binding { InPlace, Copied };

    // Binds arguments to the marks in order; the count must match. On failure
    // gives false and the SQLite result code and reason.
    bool bindPositional(std::span<const Value> args, Binding binding, int& code, std::string& message);
    // Binds dictionary entries to ":name", "@name" and "$name" marks; marks
    // the dictionary lacks get NULL.
    bool bindNamed(const Value& params, Binding binding, int& code, std::string& message);

    // Ready for the next use. Bindings are kept: every use binds every mark.
    void reset();
    void finalize();

private:
    int bind(int index, const Value& value, Binding binding);

    sqlite3_stmt* handle_;
    std::string sql_;
};
