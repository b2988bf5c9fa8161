#pragma once
// The reply of the league ranking queries; code 0 is success.
#include <cstdint>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "gamedata/OVClansRankModel.h"

class OVClansRankModelRsp : public NSObject {
public:
    std::int64_t code = 0;
    std::vector<Ref<OVClansRankModel>> data;

    static const ModelMapping<OVClansRankModelRsp>& mapping();
};
