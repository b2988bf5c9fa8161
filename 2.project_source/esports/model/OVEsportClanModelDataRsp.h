#pragma once
// The "data" of OVEsportClanModelRsp: a page of teams in the shape of team lists.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportClanModel;

class OVEsportClanModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportClanModel>> teams;

    static const ModelMapping<OVEsportClanModelDataRsp>& mapping();
};
