#pragma once
// The "data" of OVEsportClanDetailRsp: one team in the shape of team lists.
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportClanModel;

class OVEsportClanDetailDataRsp : public NSObject {
public:
    Ref<OVEsportClanModel> team;

    static const ModelMapping<OVEsportClanDetailDataRsp>& mapping();
};
