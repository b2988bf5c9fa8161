#pragma once
// The esports reply that carries the players enrolled in an amateur match.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchJoinUserModelDataRsp;

class OVEsportMatchJoinUserModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportMatchJoinUserModelDataRsp> data;

    static const ModelMapping<OVEsportMatchJoinUserModelRsp>& mapping();
};
