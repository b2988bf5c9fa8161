#pragma once
// A player team as the corps screens, matches, bets and enrolments see it
// (team lists use OVEsportClanModel for the same server team), and the text
// of the team detail query.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class NSError;
class OVEsportTeamHonorModel;
class OVEsportTeamMemberModel;
class OVEsportUniversityModel;

class OVEsportTeamModel : public NSObject {
public:
    std::string teamId;
    std::string name;
    std::string logo;
    Value createdAt;  // as received; no query asks for it
    std::vector<Ref<OVEsportTeamMemberModel>> members;
    Value history;  // as received; no query asks for it
    std::vector<Ref<OVEsportTeamHonorModel>> glory;
    float avgKill = 0;
    float winRate = 0;
    float avgMoney = 0;
    float KDA = 0;
    std::int64_t attendCount = 0;
    std::int64_t uid = 0;
    std::string desc;          // introduction
    std::int64_t section = 0;  // realm id
    Value leader;              // as received, e.g. {"uid", "name"}
    std::int64_t status = 0;   // 1 recruiting, 0 formed
    std::string slogen;        // recruiting slogan
    Ref<OVEsportUniversityModel> universityBelong;

    // Not mapped: the leader's uid (see fillLeaderUid) and a picker's mark.
    std::int64_t leaderUid = 0;
    bool isSelected = false;

    // The realm's name: "无" for 0, a name for each of the seven realms, none
    // for any other id.
    std::optional<std::string> sectionName() const;

    // leaderUid from the "uid" of `leader` when that is present and not null.
    void fillLeaderUid();

    static std::string getJsonParamWithTeamId(const std::string& teamId);

    // The team of a detail reply ("data.team") with its leaderUid filled; null
    // with the reason when there is none or it does not map.
    static Ref<OVEsportTeamModel> teamFromDetailReply(const Value& reply, Ref<NSError>* error = nullptr);

    static const ModelMapping<OVEsportTeamModel>& mapping();
};
