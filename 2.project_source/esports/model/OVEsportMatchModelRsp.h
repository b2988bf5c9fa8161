#pragma once
// The esports reply that carries a list of matches.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModelDataRsp;

class OVEsportMatchModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportMatchModelDataRsp> data;

    static const ModelMapping<OVEsportMatchModelRsp>& mapping();
};
