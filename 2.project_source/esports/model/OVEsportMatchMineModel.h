#pragma once
// One entry of a player's amateur matches.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchDetailModel;

class OVEsportMatchMineModel : public NSObject {
public:
    Ref<OVEsportMatchDetailModel> matchDetail;

    static const ModelMapping<OVEsportMatchMineModel>& mapping();
};
