#pragma once
// The "data" of OVEsportFoundMatchMineModelRsp: a page of a player's amateur matches.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchMineModel;

class OVEsportFoundMatchMineModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMatchMineModel>> mineMatchs;

    static const ModelMapping<OVEsportFoundMatchMineModelDataRsp>& mapping();
};
