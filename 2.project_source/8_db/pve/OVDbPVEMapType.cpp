/*
 * Copies the code and name of a map type row into a model; pveMaps stays unset here.
 */
#include "8_db/pve/OVDbPVEMapType.h"

#include "sqlite/SqlResultSet.h"

OptString OVDbPVEMapType::getTableName() const { return std::string("PVE_map_type"); }

Ref<NSObject> OVDbPVEMapType::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVPveMapTypeModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    return m;
}
