#pragma once
// A round of an amateur match: its matches and the teams with a bye, and the
// text of the rounds query. Times are decimal texts of Unix seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;
class OVEsportTeamModel;

class OVEsportMatchUnpScheduleModel : public NSObject {
public:
    std::string id_;
    std::string name;  // section title
    std::int64_t type = 0;
    std::string startTime;
    std::string endTime;
    std::vector<Ref<OVEsportMatchModel>> unprofessionalMatch;
    std::vector<Ref<OVEsportTeamModel>> luckyTeams;

    // A page of the rounds of an amateur match.
    static std::string getUnpSchedulesJsonParamWithMatchId(const std::string& matchId, std::int64_t offset,
                                                           std::int64_t limit);

    static const ModelMapping<OVEsportMatchUnpScheduleModel>& mapping();
};
