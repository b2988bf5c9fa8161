#pragma once
// The esports reply that carries the stages of a league.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportScheduModelDataRsp;

class OVEsportScheduModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportScheduModelDataRsp> data;

    static const ModelMapping<OVEsportScheduModelRsp>& mapping();
};
