#pragma once
// A player team in the shape of team lists.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGloryModel;
class OVEsportUserModel;

class OVEsportClanModel : public NSObject {
public:
    std::string clanId;
    std::vector<Ref<OVEsportUserModel>> members;
    Ref<OVEsportUserModel> leader;
    std::vector<Ref<OVEsportGloryModel>> glory;

    static const ModelMapping<OVEsportClanModel>& mapping();
};
