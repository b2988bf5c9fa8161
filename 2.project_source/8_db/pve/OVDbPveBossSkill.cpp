/*
 * Reads the skills of one boss as models, sorted by the database.
 */
#include "8_db/pve/OVDbPveBossSkill.h"

#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbPveBossSkill::getTableName() const { return std::string("pve_boss_skill"); }

Ref<NSObject> OVDbPveBossSkill::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVPveBossSkillModel>();
    m->code = row.intForColumn("boss_code");
    m->order = row.intForColumn("order");
    m->skillTip = text(row, "skill_tip");
    m->skillDesc = text(row, "skill_desc");
    return m;
}

std::vector<Ref<OVPveBossSkillModel>> OVDbPveBossSkill::getBossSkillsWithCode(std::int64_t bossCode) const {
    // The column name is an SQL keyword, so it needs the double quotes. The code is bound as
    // decimal text, 12 as "12".
    return modelsOf<OVPveBossSkillModel>(queryWithWhereField(
        std::string("where boss_code = ? order by \"order\" asc"), {Value(std::to_string(bossCode))}));
}
