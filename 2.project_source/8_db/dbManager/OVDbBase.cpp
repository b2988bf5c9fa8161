/*
 * Picks the queue anew for each call: the table's own queue wins, otherwise the manager's current
 * handle supplies it, and no handle means no queue.
 */
#include "8_db/dbManager/OVDbBase.h"

#include "8_db/dbManager/FZDataBase.h"
#include "8_db/dbManager/OVDbManager.h"
#include "core/Value.h"
#include "foundation/StringFormat.h"

Ref<SqlDatabaseQueue> OVDbBase::queue() const {
    if (ownQueue_) return ownQueue_;
    auto handle = OVDbManager::shareDbManager()->shareDbDataBase();
    return handle ? handle->queue() : nullptr;
}

void OVDbBase::setQueue(Ref<SqlDatabaseQueue> queue) { ownQueue_ = std::move(queue); }

Ref<NSObject> OVDbBase::getItemByValue(const Value& value, const std::string& key) const {
    auto table = getTableName();
    // The column name becomes part of the SQL text, so it must pass identifier().
    auto column = identifier(key);
    if (!table || !column) return nullptr;
    auto list = runModels(format("select * from %@ where %@ = ?", *table, *column), {value});
    return list.empty() ? nullptr : list.back();
}
