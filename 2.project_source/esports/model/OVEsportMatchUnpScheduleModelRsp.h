#pragma once
// The esports reply that carries a page of the rounds of an amateur match.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchUnpScheduleModelDataRsp;

class OVEsportMatchUnpScheduleModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportMatchUnpScheduleModelDataRsp> data;

    static const ModelMapping<OVEsportMatchUnpScheduleModelRsp>& mapping();
};
