#pragma once
// Reads "id" → text dictionaries from look-up tables.
#include <map>
#include <string>

#include "core/NSObject.h"

class SqlDatabaseQueue;

class OVDbIdDictionary {
public:
    // For every row of the statement: the decimal text of "id" → the text of
    // `column` ("" when NULL); later rows replace earlier ones. Empty when the
    // statement fails or there is no queue.
    static std::map<std::string, std::string> read(const Ref<SqlDatabaseQueue>& queue, const std::string& sql,
                                                   const std::string& column);
};
