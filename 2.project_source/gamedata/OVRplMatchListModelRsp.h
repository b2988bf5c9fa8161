/*
 * Pairs the reply's code with the leagues, a vector of Refs that is empty until it is filled.
 */
#pragma once
// The league server's list of leagues ("query/queryGameList").
#include <cstdint>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "gamedata/OVRplMatchListModel.h"

class OVRplMatchListModelRsp : public NSObject {
public:
    std::int64_t code = 0;
    std::vector<Ref<OVRplMatchListModel>> data;

    static const ModelMapping<OVRplMatchListModelRsp>& mapping();
};
