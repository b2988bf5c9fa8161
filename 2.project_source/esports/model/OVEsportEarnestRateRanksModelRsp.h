#pragma once
// The esports reply that carries the rate-of-return ranking.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportEarnestRateRanksModelDataRsp;

class OVEsportEarnestRateRanksModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportEarnestRateRanksModelDataRsp> data;

    static const ModelMapping<OVEsportEarnestRateRanksModelRsp>& mapping();
};
