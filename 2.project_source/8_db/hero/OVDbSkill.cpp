/*
 * Maps one row, which is one level of a skill, to an OVSkillModel.
 */
#include "8_db/hero/OVDbSkill.h"

#include "sqlite/SqlResultSet.h"

OptString OVDbSkill::getTableName() const { return std::string("skill"); }

Ref<NSObject> OVDbSkill::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVSkillModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    m->icon = text(row, "icon");
    m->desc = text(row, "description");
    // Kept in milliseconds as stored; the hero service turns it into seconds when it combines the
    // levels.
    m->skill_CD = text(row, "skill_CD");
    m->expend_MP = text(row, "expend_MP");
    m->distance = text(row, "distance");
    m->injury = text(row, "injury");
    m->tip = text(row, "tip");
    m->show = text(row, "show");
    return m;
}
