#pragma once
// The esports reply that carries a page of the city matches of a national match.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportSubMatchModelDataRsp;

class OVEsportSubMatchModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportSubMatchModelDataRsp> data;

    static const ModelMapping<OVEsportSubMatchModelRsp>& mapping();
};
