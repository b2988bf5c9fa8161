/*
 * Groups a role's ranks, two hero lists and a title into one object. The limit sits in the
 * mapping's setters, not in the vectors, so code that appends to them directly is not limited.
 */
#pragma once
// The body of the PVE answer; lists keep at most 100 entries.
#include <cstdint>
#include <vector>

#include "core/NSObject.h"
#include "gamedata/OVRPGDataBattleHerosModel.h"
#include "gamedata/OVRPGDataRPGScoresRankModel.h"
#include "gamedata/OVRPGDataUsedMostHerosModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVRPGDataModel : public NSObject {
public:
    Ref<OVRPGDataRPGScoresRankModel> RPGScoresRank;
    std::vector<Ref<OVRPGDataBattleHerosModel>> battleHeros;
    std::vector<Ref<OVRPGDataUsedMostHerosModel>> usedMostHeros;
    std::int64_t title = 0;

    static const ModelMapping<OVRPGDataModel>& mapping();
};
