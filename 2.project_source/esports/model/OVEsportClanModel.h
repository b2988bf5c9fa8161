#pragma once
// A player team in the shape team lists use (the school circle, a player's
// teams, amateur-match enrolment); the same server team as OVEsportTeamModel.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGloryModel;
class OVEsportUserModel;

class OVEsportClanModel : public NSObject {
public:
    std::string clanId;  // the id the corps operations take
    std::string name;
    std::string logo;
    std::string slogan;         // recruiting slogan
    std::string teamIntroduce;  // introduction
    std::int64_t status = 0;    // 1 recruiting, 0 formed
    std::int64_t section = 0;   // realm id
    float winRate = 0;
    float avgKill = 0;
    std::int64_t mainUid = 0;
    std::vector<Ref<OVEsportUserModel>> members;
    Ref<OVEsportUserModel> leader;
    std::vector<Ref<OVEsportGloryModel>> glory;
    std::int64_t membersSize = 0;

    // Drops every member with that uid (the list is replaced even when none
    // matched); true when at least one was dropped.
    bool removeMemberWithUid(std::int64_t uid);

    static const ModelMapping<OVEsportClanModel>& mapping();
};
