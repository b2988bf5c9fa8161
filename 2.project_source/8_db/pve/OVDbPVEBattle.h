#pragma once
// The table "pve_battle_rank" (military ranks).
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/pve/OVPveBattleRankModel.h"

class OVDbPVEBattle : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // Highest code first.
    std::vector<Ref<OVPveBattleRankModel>> getAllPveBattleRank() const;
};
