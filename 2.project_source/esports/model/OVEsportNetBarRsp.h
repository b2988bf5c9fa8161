#pragma once
// The esports reply that carries the internet bars near a position.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportNetBarDataRsp;

class OVEsportNetBarRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportNetBarDataRsp> data;

    static const ModelMapping<OVEsportNetBarRsp>& mapping();
};
