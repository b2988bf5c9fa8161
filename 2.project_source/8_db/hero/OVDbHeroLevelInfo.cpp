/*
 * Reads the per-level values of heroes, where one hero owns several rows that share its code and
 * differ in level. The hero detail query takes the whole list from getByCode.
 */
#include "8_db/hero/OVDbHeroLevelInfo.h"

#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbHeroLevelInfo::getTableName() const { return std::string("hero_level_info"); }

Ref<NSObject> OVDbHeroLevelInfo::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVHeroLevelInfoModel>();
    m->code = row.intForColumn("code");
    m->level = row.intForColumn("level");
    m->move_speed = row.intForColumn("move_speed");
    m->min_attack = row.intForColumn("min_attack");
    m->max_attack = row.intForColumn("max_attack");
    m->speed = row.intForColumn("speed");
    m->defense = row.intForColumn("defense");
    m->blood = row.intForColumn("blood");
    m->magic = row.intForColumn("magic");
    m->defense_injury = row.intForColumn("defense_injury");
    m->average_attack = row.intForColumn("average_attack");
    m->power = row.intForColumn("power");
    return m;
}

// The code alone does not identify a row here, so all matches are returned. Sorting by level puts
// the lowest level first; a hero without rows gives an empty list.
std::vector<Ref<OVHeroLevelInfoModel>> OVDbHeroLevelInfo::getByCode(std::int64_t heroCode) const {
    return modelsOf<OVHeroLevelInfoModel>(
        queryWithWhereField(std::string("where code = ? order by level"), {Value(heroCode)}));
}
