#pragma once
// One honour of a registered team (list of "12-8").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVBattleHonorModel : public NSObject {
public:
    std::int64_t honorId = 0;
    std::int64_t gid = 0;
    std::string htime;
    std::string gamename;
    std::string prize;

    static const ModelMapping<OVBattleHonorModel>& mapping();
};
