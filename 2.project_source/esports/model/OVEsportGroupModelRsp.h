#pragma once
// The esports reply that carries the groups of a group stage.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGroupModelDataRsp;

class OVEsportGroupModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportGroupModelDataRsp> data;

    static const ModelMapping<OVEsportGroupModelRsp>& mapping();
};
