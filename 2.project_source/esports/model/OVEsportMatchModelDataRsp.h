#pragma once
// The "data" of OVEsportMatchModelRsp: a list of matches.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;

class OVEsportMatchModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMatchModel>> matches;

    static const ModelMapping<OVEsportMatchModelDataRsp>& mapping();
};
