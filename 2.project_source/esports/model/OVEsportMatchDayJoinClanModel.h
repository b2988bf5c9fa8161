#pragma once
// A team enrolled in an amateur match for one play date, and the text of the
// query for the teams of a date.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;

class OVEsportMatchDayJoinClanModel : public NSObject {
public:
    double attendTime = 0;     // not asked for
    Value unprofessionalGame;  // as received; not asked for
    Ref<OVEsportTeamModel> team;

    static std::string getDayJoinTeamsJsonParamWithDate(const std::string& date, const std::string& matchId,
                                                        std::int64_t offset, std::int64_t limit);

    static const ModelMapping<OVEsportMatchDayJoinClanModel>& mapping();
};
