#pragma once
// A player enrolled in an amateur match with the team they enrolled in, and
// the text of the query for the enrolled players.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;
class OVEsportUserModel;

class OVEsportMatchJoinUserModel : public NSObject {
public:
    Ref<OVEsportTeamModel> team;  // with its member ids
    Ref<OVEsportUserModel> user;  // with position and last sign-in time

    static std::string getJoinUserJsonParamWithMatchId(const std::string& matchId, std::int64_t offset,
                                                       std::int64_t limit);

    static const ModelMapping<OVEsportMatchJoinUserModel>& mapping();
};
