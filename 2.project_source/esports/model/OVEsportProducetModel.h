#pragma once
// A product of the currency store.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportProductIconModel;

class OVEsportProducetModel : public NSObject {
public:
    Ref<OVEsportProductIconModel> icon;

    static const ModelMapping<OVEsportProducetModel>& mapping();
};
