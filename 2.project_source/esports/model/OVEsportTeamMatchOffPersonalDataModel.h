#pragma once
// One player's statistics in one game of a professional match.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamMatchOffPersonalDataModel : public NSObject {
public:
    std::string player;
    std::int64_t heroCode = 0;  // hero code of the local game database
    std::string heroName;
    std::string heroIcon;
    std::int64_t money = 0;   // shown as a share of the team's money
    std::int64_t output = 0;  // shown as a share of the team's output
    std::int64_t kill = 0;
    std::int64_t death = 0;
    std::int64_t assists = 0;
    float kda = 0;
    float gpm = 0;
    float lh = 0;
    float eyes = 0;
    float killGuLun = 0;

    static const ModelMapping<OVEsportTeamMatchOffPersonalDataModel>& mapping();
};
