#pragma once
// The esports reply whose data is OVEsportRedDetailModelDataRsp.
#include "esports/model/OVEsportBaseModel.h"

class OVEsportRedDetailModelDataRsp;

class OVEsportRedDetailModelRsp : public OVEsportBaseModel {
public:
    Ref<OVEsportRedDetailModelDataRsp> data;

    static const ModelMapping<OVEsportRedDetailModelRsp>& mapping();
};
