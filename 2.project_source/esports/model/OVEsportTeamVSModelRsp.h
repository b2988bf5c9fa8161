#pragma once
// The esports reply that carries the head-to-head records of two teams.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamVSModelDataRsp;

class OVEsportTeamVSModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportTeamVSModelDataRsp> data;

    static const ModelMapping<OVEsportTeamVSModelRsp>& mapping();
};
