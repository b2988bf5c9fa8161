/*
 * Pairs the reply's code with a list of matches, each a Ref to a model that derives its own state.
 */
#pragma once
// The matches of one league round ("query/queryMatchListInGameRound").
#include <cstdint>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"

class OVRplMatchGroupInGameRoundModelRsp : public NSObject {
public:
    std::int64_t code = 0;
    std::vector<Ref<OVRplMatchGroupInGameRoundModel>> data;

    static const ModelMapping<OVRplMatchGroupInGameRoundModelRsp>& mapping();
};
