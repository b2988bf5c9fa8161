#pragma once
// The esports reply that carries the hosts' and experts' orders on one side of a bet.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportExpertsOrderModelDataRsp;

class OVEsportExpertsOrderModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportExpertsOrderModelDataRsp> data;

    static const ModelMapping<OVEsportExpertsOrderModelRsp>& mapping();
};
