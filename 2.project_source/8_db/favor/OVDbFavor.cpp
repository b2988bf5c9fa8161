/*
 * Looks up and inserts praise keys in the column comm_uid.
 */
#include "8_db/favor/OVDbFavor.h"

#include "core/Value.h"

OptString OVDbFavor::getTableName() const { return std::string("favor"); }

bool OVDbFavor::isFavorExist(const OptString& key) const {
    if (!nonEmpty(key)) return false;
    return exist(std::string("comm_uid"), key);
}

bool OVDbFavor::saveFavor(const OptString& key) const {
    // Without this check, dereferencing an unset key below would be undefined behaviour. Both
    // placeholders take the same key, one for the new row and one for the search.
    if (!nonEmpty(key)) return false;
    // One statement: a praise saved twice at once is still one row.
    return runUpdate("insert into favor (comm_uid) select ? where not exists (select 1 from favor where comm_uid = ?)",
                     {Value(*key), Value(*key)});
}

std::string OVDbFavor::praiseKey(const std::string& commentId, std::int64_t userId) {
    return commentId + "_" + std::to_string(userId);
}
