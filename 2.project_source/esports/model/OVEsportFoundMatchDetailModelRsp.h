#pragma once
// The esports reply that carries one amateur match in detail.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportFoundMatchDetailModelDataRsp;

class OVEsportFoundMatchDetailModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportFoundMatchDetailModelDataRsp> data;

    static const ModelMapping<OVEsportFoundMatchDetailModelRsp>& mapping();
};
