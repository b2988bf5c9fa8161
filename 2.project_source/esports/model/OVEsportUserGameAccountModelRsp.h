#pragma once
// The esports reply whose data is OVEsportUserGameAccountModelDataRsp.
#include "esports/model/OVEsportBaseModel.h"

class OVEsportUserGameAccountModelDataRsp;

class OVEsportUserGameAccountModelRsp : public OVEsportBaseModel {
public:
    Ref<OVEsportUserGameAccountModelDataRsp> data;

    static const ModelMapping<OVEsportUserGameAccountModelRsp>& mapping();
};
