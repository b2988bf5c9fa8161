#pragma once
// A team of one league-server match; id 0 while the team is not yet known.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVRplMatchTeamInfo : public NSObject {
public:
    std::int64_t id = 0;
    std::string name;
    std::string logo;

    static const ModelMapping<OVRplMatchTeamInfo>& mapping();
};
