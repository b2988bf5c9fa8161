#pragma once
// A stage of a league (group stage, knock-out round, final).
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGameModel;
class OVEsportMatchModel;

class OVEsportScheduModel : public NSObject {
public:
    Ref<OVEsportGameModel> game;
    std::vector<Ref<OVEsportMatchModel>> match;

    static const ModelMapping<OVEsportScheduModel>& mapping();
};
