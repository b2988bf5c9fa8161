#pragma once
// One entry of a player's amateur matches.
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchDetailModel;

class OVEsportMatchMineModel : public NSObject {
public:
    Ref<OVEsportMatchDetailModel> matchDetail;

    static const ModelMapping<OVEsportMatchMineModel>& mapping();
};
