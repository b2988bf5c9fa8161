/*
 * Looks up a head icon address by its id on the database queue.
 */
#include "8_db/staticData/OVDbUserHeadIcon.h"

#include "core/Value.h"
#include "sqlite/SqlDatabaseQueue.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbUserHeadIcon::getUserHeadIconUrlStringById(std::int64_t iconId) const {
    // Stays unset when there is no queue or the statement fails, just as for an unknown id.
    OptString url;
    auto q = queue();
    if (!q) return url;
    q->inDatabase([&](SqlDatabase& db) {
        auto rs = db.executeQuery("select * from user_head_icon where id=?", {Value(iconId)});
        if (!rs) return;
        while (rs->next()) url = text(*rs, "url");
        rs->close();
    });
    return url;
}
