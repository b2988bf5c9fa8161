#pragma once
// The esports reply that carries the professional leagues.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGameModelDataRsp;

class OVEsportGameModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportGameModelDataRsp> data;

    static const ModelMapping<OVEsportGameModelRsp>& mapping();
};
