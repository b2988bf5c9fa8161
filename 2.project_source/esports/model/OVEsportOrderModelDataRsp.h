#pragma once
// The "data" of OVEsportOrderModelRsp: the player's orders on a bet.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportOrderModel;

class OVEsportOrderModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportOrderModel>> orders;

    static const ModelMapping<OVEsportOrderModelDataRsp>& mapping();
};
