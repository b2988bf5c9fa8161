#pragma once
// One team's post-match statistics of one game.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamMatchOffDataBanListModel;
class OVEsportTeamMatchOffPersonalDataModel;
class OVEsportTeamModel;

class OVEsportTeamMatchOffDataModel : public NSObject {
public:
    Ref<OVEsportTeamModel> team;
    std::vector<Ref<OVEsportTeamMatchOffDataBanListModel>> banList;
    std::vector<Ref<OVEsportTeamMatchOffPersonalDataModel>> personalData;

    static const ModelMapping<OVEsportTeamMatchOffDataModel>& mapping();
};
