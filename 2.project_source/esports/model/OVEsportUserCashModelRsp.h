#pragma once
// The esports reply whose data is OVEsportUserCashModelDataRsp.
#include "esports/model/OVEsportBaseModel.h"

class OVEsportUserCashModelDataRsp;

class OVEsportUserCashModelRsp : public OVEsportBaseModel {
public:
    Ref<OVEsportUserCashModelDataRsp> data;

    static const ModelMapping<OVEsportUserCashModelRsp>& mapping();
};
