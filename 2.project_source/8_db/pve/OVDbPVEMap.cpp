/*
 * Turns rows of the map table into models and finds maps by type or by name.
 */
#include "8_db/pve/OVDbPVEMap.h"

#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbPVEMap::getTableName() const { return std::string("PVE_map"); }

Ref<NSObject> OVDbPVEMap::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVPveMapModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    m->type = row.intForColumn("type");
    m->icon = text(row, "icon");
    m->brief_introduction = text(row, "brief_introduction");
    m->mode = text(row, "mode");
    m->drop_items = text(row, "drop_items");
    m->need_conditions = text(row, "need_conditions");
    return m;
}

std::vector<Ref<OVPveMapModel>> OVDbPVEMap::getMapsByType(std::int64_t type) const {
    // A row whose mode is NULL is left out too, because in SQL NULL != 2 is not true.
    return modelsOf<OVPveMapModel>(queryWithWhereField(std::string("where type = ? and mode != 2"), {Value(type)}));
}

Ref<OVPveMapModel> OVDbPVEMap::getByName(const OptString& name) const {
    // An unset name is still searched for, as empty text.
    return as<OVPveMapModel>(getItemByValue(Value(name.value_or("")), "name"));
}
