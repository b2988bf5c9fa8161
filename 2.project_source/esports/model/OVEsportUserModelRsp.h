#pragma once
// The esports reply whose data is OVEsportUserModelDataRsp.
#include "esports/model/OVEsportBaseModel.h"

class OVEsportUserModelDataRsp;

class OVEsportUserModelRsp : public OVEsportBaseModel {
public:
    Ref<OVEsportUserModelDataRsp> data;

    static const ModelMapping<OVEsportUserModelRsp>& mapping();
};
