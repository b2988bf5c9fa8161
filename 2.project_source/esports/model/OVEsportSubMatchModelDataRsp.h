#pragma once
// The "data" of OVEsportSubMatchModelRsp: a page of the city matches of a national match.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchDetailModel;

class OVEsportSubMatchModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMatchDetailModel>> foundMatchData;

    static const ModelMapping<OVEsportSubMatchModelDataRsp>& mapping();
};
