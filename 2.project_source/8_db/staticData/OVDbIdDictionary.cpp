/*
 * Runs a statement on the database queue and gathers its rows into a map, which the block fills by
 * reference.
 */
#include "8_db/staticData/OVDbIdDictionary.h"

#include "sqlite/SqlDatabaseQueue.h"
#include "sqlite/SqlResultSet.h"

std::map<std::string, std::string> OVDbIdDictionary::read(const Ref<SqlDatabaseQueue>& queue, const std::string& sql,
                                                          const std::string& column) {
    std::map<std::string, std::string> dictionary;
    if (!queue) return dictionary;
    queue->inDatabase([&](SqlDatabase& db) {
        auto rs = db.executeQuery(sql);
        // A failed statement leaves the map empty, the same result as a table without rows.
        if (!rs) return;
        while (rs->next()) dictionary[std::to_string(rs->intForColumn("id"))] = rs->stringForColumn(column);
        rs->close();
    });
    return dictionary;
}
