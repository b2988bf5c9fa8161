#pragma once
// One earlier meeting of two teams.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;
class OVEsportTeamModel;

class OVEsportTeamVSModel : public NSObject {
public:
    std::string vsId;
    std::string mergeId;
    Ref<OVEsportTeamModel> leftTeam;
    std::uint64_t leftTeamScore = 0;
    Ref<OVEsportTeamModel> rightTeam;
    std::uint64_t rightTeamScore = 0;
    Ref<OVEsportMatchModel> match;
    std::uint64_t createTime = 0;  // Unix seconds

    static const ModelMapping<OVEsportTeamVSModel>& mapping();
};
