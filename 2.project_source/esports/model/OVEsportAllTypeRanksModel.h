#pragma once
// A guess ranking row of any kind.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportAllTypeRanksModel : public NSObject {
public:
    Ref<OVEsportUserModel> user;

    static const ModelMapping<OVEsportAllTypeRanksModel>& mapping();
};
