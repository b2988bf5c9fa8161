#pragma once
// The table "pve_boss_skill".
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/pve/OVPveBossSkillModel.h"

class OVDbPveBossSkill : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // The boss's skills by ascending "order".
    std::vector<Ref<OVPveBossSkillModel>> getBossSkillsWithCode(std::int64_t bossCode) const;
};
