#pragma once
// The esports reply that carries the earnings ranking.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportEarnestRanksModelDataRsp;

class OVEsportEarnestRanksModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportEarnestRanksModelDataRsp> data;

    static const ModelMapping<OVEsportEarnestRanksModelRsp>& mapping();
};
