#pragma once
// The "data" of OVEsportFoundMatchModelRsp: a page of amateur matches of a city.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchDetailModel;

class OVEsportFoundMatchModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMatchDetailModel>> foundMatchData;

    static const ModelMapping<OVEsportFoundMatchModelDataRsp>& mapping();
};
