#pragma once
// The "data" of OVEsportMatchModelRsp: the matches of a stage.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;

class OVEsportMatchModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMatchModel>> matches;

    static const ModelMapping<OVEsportMatchModelDataRsp>& mapping();
};
