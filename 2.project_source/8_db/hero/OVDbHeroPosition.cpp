/*
 * Maps position rows to models; the hero service selects them through the codes in the link table.
 */
#include "8_db/hero/OVDbHeroPosition.h"

#include "sqlite/SqlResultSet.h"

OptString OVDbHeroPosition::getTableName() const { return std::string("hero_position"); }

Ref<NSObject> OVDbHeroPosition::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVHeroPositionModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    return m;
}
