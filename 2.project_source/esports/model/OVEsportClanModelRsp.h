#pragma once
// The esports reply that carries a page of teams in the shape of team lists.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportClanModelDataRsp;

class OVEsportClanModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportClanModelDataRsp> data;

    static const ModelMapping<OVEsportClanModelRsp>& mapping();
};
