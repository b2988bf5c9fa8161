/*
 * Pairs a per-mode answer's code with its body.
 */
#pragma once
// The answer of "query/queryDataInGameMode/".
#include <cstdint>

#include "core/NSObject.h"
#include "gamedata/OVDataInGameModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVDataInGameRsp : public NSObject {
public:
    std::int64_t code = 0;
    // Null until a body is mapped, so test it before use.
    Ref<OVDataInGameModel> data;

    static const ModelMapping<OVDataInGameRsp>& mapping();
};
