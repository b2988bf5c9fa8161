#pragma once
// The "data" of OVEsportExpertsOrderModelRsp: hosts' and experts' orders, under "orderOfExperts".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportOrderModel;

class OVEsportExpertsOrderModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportOrderModel>> orders;

    static const ModelMapping<OVEsportExpertsOrderModelDataRsp>& mapping();
};
