#pragma once
// A group of a group stage.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportScheduModel;
class ovEsportGroupTeamModel;

class OVEsportGroupModel : public NSObject {
public:
    std::vector<Ref<ovEsportGroupTeamModel>> teams;
    Ref<OVEsportScheduModel> schedule;

    static const ModelMapping<OVEsportGroupModel>& mapping();
};
