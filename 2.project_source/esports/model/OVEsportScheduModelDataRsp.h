#pragma once
// The "data" of OVEsportScheduModelRsp: the stages of a league.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportScheduModel;

class OVEsportScheduModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportScheduModel>> schedules;

    static const ModelMapping<OVEsportScheduModelDataRsp>& mapping();
};
