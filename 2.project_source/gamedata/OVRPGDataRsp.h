/*
 * Pairs the PVE answer's code with its body; the body is a Ref that can be null, so test it first.
 */
#pragma once
// The answer of "query/queryRPGData/".
#include <cstdint>

#include "core/NSObject.h"
#include "gamedata/OVRPGDataModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVRPGDataRsp : public NSObject {
public:
    std::int64_t code = 0;
    Ref<OVRPGDataModel> data;

    static const ModelMapping<OVRPGDataRsp>& mapping();
};
