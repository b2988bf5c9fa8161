#pragma once
// The esports reply whose data is OVEsportUsersModelDataRsp.
#include "esports/model/OVEsportBaseModel.h"

class OVEsportUsersModelDataRsp;

class OVEsportUsersModelRsp : public OVEsportBaseModel {
public:
    Ref<OVEsportUsersModelDataRsp> data;

    static const ModelMapping<OVEsportUsersModelRsp>& mapping();
};
