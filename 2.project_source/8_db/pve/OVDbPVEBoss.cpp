/*
 * Maps boss rows to models and finds them by map, code or name. Drops and heroes stay as raw code
 * texts here; the PVE service resolves them into objects.
 */
#include "8_db/pve/OVDbPVEBoss.h"

#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbPVEBoss::getTableName() const { return std::string("PVE_boss"); }

Ref<NSObject> OVDbPVEBoss::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVPveBossModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    m->map_code = row.intForColumn("map_code");
    // The model field is desc, but the column is called description.
    m->desc = text(row, "description");
    m->drop_items = text(row, "drop_items");
    m->recommended_hero = text(row, "recommended_hero");
    m->skill_description = text(row, "skill_description");
    return m;
}

std::vector<Ref<OVPveBossModel>> OVDbPVEBoss::getByMapCode(std::int64_t mapCode) const {
    return modelsOf<OVPveBossModel>(
        queryWithWhereField(std::string("where map_code = ?"), {Value(std::to_string(mapCode))}));
}

Ref<OVPveBossModel> OVDbPVEBoss::getByCode(std::int64_t code) const {
    return as<OVPveBossModel>(getItemByValue(Value(code), "code"));
}

Ref<OVPveBossModel> OVDbPVEBoss::getByName(const OptString& name) const {
    // An absent name is looked up as an empty text.
    return as<OVPveBossModel>(getItemByValue(Value(name.value_or("")), "name"));
}
