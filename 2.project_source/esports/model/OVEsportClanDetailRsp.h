#pragma once
// The esports reply that carries one team in the shape of team lists.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportClanDetailDataRsp;

class OVEsportClanDetailRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportClanDetailDataRsp> data;

    static const ModelMapping<OVEsportClanDetailRsp>& mapping();
};
