#pragma once
// A stake placed on one option of a bet.
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportUserModel;

class OVEsportOrderModel : public NSObject {
public:
    Ref<OVEsportBetModel> bet;
    Ref<OVEsportBetOptionModel> option;
    Ref<OVEsportBetOptionModel> expertOption;
    Ref<OVEsportUserModel> user;

    static const ModelMapping<OVEsportOrderModel>& mapping();
};
