#pragma once
// One honour inside a team list entry.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGloryModel : public NSObject {
public:
    static const ModelMapping<OVEsportGloryModel>& mapping();
};
