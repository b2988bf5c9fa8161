#pragma once
// The esports reply whose data is OVEsportUserGloryModelDataRsp.
#include "esports/model/OVEsportBaseModel.h"

class OVEsportUserGloryModelDataRsp;

class OVEsportUserGloryModelRsp : public OVEsportBaseModel {
public:
    Ref<OVEsportUserGloryModelDataRsp> data;

    static const ModelMapping<OVEsportUserGloryModelRsp>& mapping();
};
