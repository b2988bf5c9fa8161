#pragma once
// One battle hero of the PVE answer.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVRPGDataBattleHerosModel : public NSObject {
public:
    std::int64_t type = 0;
    std::int64_t lev = 0;
    std::int64_t exp = 0;
    std::int64_t pos = 0;

    static const ModelMapping<OVRPGDataBattleHerosModel>& mapping();
};
