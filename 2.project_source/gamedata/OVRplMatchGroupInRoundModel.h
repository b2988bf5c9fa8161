#pragma once
// One team of a group of the league server's group stage.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVRplMatchGroupInRoundModel : public NSObject {
public:
    std::int64_t id = 0;
    std::string name;
    std::string logo;
    std::int64_t score = 0;
    bool is_promoted = false;

    static const ModelMapping<OVRplMatchGroupInRoundModel>& mapping();
};
