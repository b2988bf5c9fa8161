#pragma once
// The app's additions to the database queue: opening a file with its schema
// brought up to a statement map, and trimming names.
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class SqlDatabaseQueue;

namespace SqlDatabaseQueue_DBParam {

// A queue on `path` (flags 6) after every table of the map exists and every
// described column of an existing table was added; none when the file cannot
// be opened or a statement fails (statements already run stay applied).
Ref<SqlDatabaseQueue> initWithPath(const std::string& path, const Value& statementMap);

// The text without leading and trailing white space and line breaks.
std::string trim(const std::string& text);

}  // namespace SqlDatabaseQueue_DBParam
