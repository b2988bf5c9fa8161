#pragma once
// The body of a per-mode answer: radar values and at most 100 heroes.
#include <vector>

#include "core/NSObject.h"
#include "gamedata/OVDataInGameRadarDataModel.h"
#include "gamedata/OVDataInGameUsedMostHerosModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVDataInGameModel : public NSObject {
public:
    Ref<OVDataInGameRadarDataModel> radarData;
    std::vector<Ref<OVDataInGameUsedMostHerosModel>> usedMostHeros;

    static const ModelMapping<OVDataInGameModel>& mapping();
};
