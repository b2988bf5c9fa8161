/*
 * Gathers the parts of a profile answer in one object, with nested models for the larger groups of
 * figures.
 */
#pragma once
// The answer of "query/queryProfile/" and "query/queryGameStatData/"; its members
// sit under "data".
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "gamedata/OVGainRPGDataModel.h"
#include "gamedata/OVGainsHonorDataModel.h"
#include "gamedata/OVGainsMaxValuesModel.h"
#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/OVGainsWinsModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGainsProfileRsp : public NSObject {
public:
    std::int64_t code = 0;
    // Null until an answer supplies it, as are honorData, rpgData and maxValues; test each before
    // use.
    Ref<OVGainsProfileModel> profile;
    // Limited to kMaxGames entries when the mapping fills it.
    std::vector<Ref<OVGainsWinsModel>> wins;
    std::vector<std::string> legion;
    std::vector<std::string> group;
    double progress = 0;
    Ref<OVGainsHonorDataModel> honorData;
    Ref<OVGainRPGDataModel> rpgData;
    Ref<OVGainsMaxValuesModel> maxValues;

    // A filled sample answer.
    static Ref<OVGainsProfileRsp> getTestModel();

    static const ModelMapping<OVGainsProfileRsp>& mapping();
};
