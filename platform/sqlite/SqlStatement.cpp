/*
 * Owns one sqlite3_stmt and fills its parameters from Value objects. bindPositional() and
 * bindNamed() walk the statement's marks and pass each value to bind(), which picks the SQLite
 * call by the value's type. Both stop at the first failure and report a code and a message. The
 * handle is finalized once, by finalize() or the destructor.
 */
#include "sqlite/SqlStatement.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

#include "core/Value.h"

SqlStatement::SqlStatement(sqlite3_stmt* handle, std::string sql) : handle_(handle), sql_(std::move(sql)) {}

SqlStatement::~SqlStatement() { finalize(); }

void SqlStatement::finalize() {
    if (handle_) sqlite3_finalize(handle_);
    handle_ = nullptr;
}

// The result of sqlite3_reset is ignored because it repeats the error of the last step. In-place
// bindings may still point at values that are gone, so bind again before stepping.
void SqlStatement::reset() {
    if (!handle_) return;
    sqlite3_reset(handle_);
}

int SqlStatement::bind(int index, const Value& value, Binding binding) {
    const auto lifetime = binding == Binding::InPlace ? SQLITE_STATIC : SQLITE_TRANSIENT;
    switch (value.type()) {
        case Value::value_t::null:
        case Value::value_t::discarded:
            return sqlite3_bind_null(handle_, index);
        case Value::value_t::boolean:
            return sqlite3_bind_int64(handle_, index, value.get<bool>() ? 1 : 0);
        case Value::value_t::number_integer:
            return sqlite3_bind_int64(handle_, index, value.get<std::int64_t>());
        case Value::value_t::number_unsigned: {
            auto number = value.get<std::uint64_t>();
            // SQLite integers are signed 64-bit. 9223372036854775807 still binds as an integer;
            // 9223372036854775808 binds as decimal text instead of wrapping to a negative number.
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return sqlite3_bind_int64(handle_, index, static_cast<sqlite3_int64>(number));
            // This string is local, so SQLite has to copy it even when the caller asked for
            // in-place binding; the container text below is copied for the same reason.
            auto text = std::to_string(number);
            return sqlite3_bind_text64(handle_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        case Value::value_t::number_float:
            return sqlite3_bind_double(handle_, index, value.get<double>());
        case Value::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            return sqlite3_bind_text64(handle_, index, text.data(), text.size(), lifetime, SQLITE_UTF8);
        }
        case Value::value_t::binary: {
            const auto& bytes = value.get_binary();
            // A zero-length blob, not NULL, for empty data.
            return sqlite3_bind_blob64(handle_, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                                       bytes.size(), lifetime);
        }
        case Value::value_t::array:
        case Value::value_t::object: {
            // Invalid UTF-8 in a container is replaced rather than thrown.
            auto text = value.dump(-1, ' ', false, Value::error_handler_t::replace);
            return sqlite3_bind_text64(handle_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    return SQLITE_MISUSE;
}

bool SqlStatement::bindPositional(std::span<const Value> args, Binding binding, int& code, std::string& message) {
    const int expected = sqlite3_bind_parameter_count(handle_);
    // SQLite reports the largest parameter index, not the number of marks: a lone "?3" expects
    // three arguments, and "?1" used twice expects one.
    if (static_cast<size_t>(expected) != args.size()) {
        code = SQLITE_RANGE;
        message = "the statement has " + std::to_string(expected) + " parameters but " + std::to_string(args.size()) +
                  " arguments were given";
        return false;
    }
    for (int i = 0; i < expected; ++i) {
        int rc = bind(i + 1, args[static_cast<size_t>(i)], binding);
        if (rc != SQLITE_OK) {
            code = rc;
            message = "cannot bind argument " + std::to_string(i + 1) + ": " + sqlite3_errstr(rc);
            return false;
        }
    }
    return true;
}

bool SqlStatement::bindNamed(const Value& params, Binding binding, int& code, std::string& message) {
    if (!params.is_object() && !params.is_null()) {
        code = SQLITE_MISUSE;
        message = "named parameters must be a dictionary";
        return false;
    }
    const int count = sqlite3_bind_parameter_count(handle_);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(handle_, i);
        int rc = SQLITE_OK;
        // Names come as ":key", "@key" or "$key"; "?" and "?NNN" marks have no key.
        if (name && name[0] != '?' && params.is_object()) {
            // Skipping the prefix character lets ":id" and "@id" both read the key "id". Keys that
            // match no mark are ignored.
            auto found = params.find(name + 1);
            rc = found != params.end() ? bind(i, *found, binding) : sqlite3_bind_null(handle_, i);
        } else {
            // NULL is bound explicitly because a reused statement keeps its old bindings, and a
            // skipped mark would run with the previous call's value. With null params every mark
            // ends up here.
            rc = sqlite3_bind_null(handle_, i);
        }
        if (rc != SQLITE_OK) {
            code = rc;
            message = "cannot bind parameter " + std::string(name ? name : "?") + ": " + sqlite3_errstr(rc);
            return false;
        }
    }
    return true;
}
