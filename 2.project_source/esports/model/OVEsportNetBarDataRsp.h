#pragma once
// The "data" of OVEsportNetBarRsp: the internet bars near a position.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportNetBarModel;

class OVEsportNetBarDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportNetBarModel>> places;

    static const ModelMapping<OVEsportNetBarDataRsp>& mapping();
};
