#pragma once
// A rate-of-return ranking row.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportEarnestRateRanksModel : public NSObject {
public:
    Ref<OVEsportUserModel> user;

    static const ModelMapping<OVEsportEarnestRateRanksModel>& mapping();
};
