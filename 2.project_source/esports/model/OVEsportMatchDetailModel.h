#pragma once
// An amateur (unprofessional) match.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;

class OVEsportMatchDetailModel : public NSObject {
public:
    std::vector<Ref<OVEsportMatchModel>> unprofessionalMatch;

    static const ModelMapping<OVEsportMatchDetailModel>& mapping();
};
