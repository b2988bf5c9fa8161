#pragma once
// A bet (guess) opened on a match.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetOptionModel;
class OVEsportEarnestRanksModel;
class OVEsportMatchModel;

class OVEsportBetModel : public NSObject {
public:
    std::vector<Ref<OVEsportBetOptionModel>> betOptions;
    Ref<OVEsportMatchModel> match;
    std::vector<Ref<OVEsportEarnestRanksModel>> earnest;

    static const ModelMapping<OVEsportBetModel>& mapping();
};
