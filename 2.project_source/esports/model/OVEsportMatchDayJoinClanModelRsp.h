#pragma once
// The esports reply that carries the teams enrolled for a play date.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchDayJoinClanModelDataRsp;

class OVEsportMatchDayJoinClanModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportMatchDayJoinClanModelDataRsp> data;

    static const ModelMapping<OVEsportMatchDayJoinClanModelRsp>& mapping();
};
