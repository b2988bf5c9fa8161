#pragma once
// The "data" of OVEsportTeamVSModelRsp: head-to-head records, under "teamGameRecords".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamVSModel;

class OVEsportTeamVSModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportTeamVSModel>> datas;

    static const ModelMapping<OVEsportTeamVSModelDataRsp>& mapping();
};
