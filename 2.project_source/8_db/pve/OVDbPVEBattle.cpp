/*
 * Maps rows of the military rank table to models and lists all ranks in descending code order.
 * Single ranks are found through lookups inherited from the base class, which the PVE service
 * calls.
 */
#include "8_db/pve/OVDbPVEBattle.h"

#include "sqlite/SqlResultSet.h"

OptString OVDbPVEBattle::getTableName() const { return std::string("pve_battle_rank"); }

Ref<NSObject> OVDbPVEBattle::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVPveBattleRankModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    m->rankValue = row.intForColumn("rank_value");
    m->weakRankValue = row.intForColumn("weak_rank_value");
    m->featValue = row.intForColumn("feat_value");
    m->payment = row.intForColumn("payment");
    m->baseValue = row.intForColumn("base_value");
    m->icon = text(row, "icon");
    m->reward = row.intForColumn("reward");
    m->bloodbar = text(row, "bloodbar");
    return m;
}

std::vector<Ref<OVPveBattleRankModel>> OVDbPVEBattle::getAllPveBattleRank() const {
    // The clause has an order but no condition, so every row is returned; codes 1, 2, 3 come out
    // as 3, 2, 1.
    return modelsOf<OVPveBattleRankModel>(queryWithWhereField(std::string("order by code desc")));
}
