#pragma once
// A professional league (a "game" on the wire), and the texts of the league
// queries. Times are decimal texts of Unix seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportScheduModel;
class OVEsportTeamModel;

class OVEsportGameModel : public NSObject {
public:
    std::string game_id;
    std::string name;
    std::string desc;
    std::string logo;
    std::string banner;
    std::string regularStartTime;
    std::string regularEndTime;
    std::string playoffsStartTime;
    std::string playoffsEndTime;
    std::string startTime;
    std::string endTime;
    // 0 not started, 1 in progress, 2 ended; a null reads -1 (no state shown).
    std::int32_t state = 0;
    std::int64_t newsChannel = 0;
    std::int64_t videoChannel = 0;
    std::string ruleURL;
    std::int64_t rplGameId = 0;
    std::int64_t professionalLeague = 0;
    std::int64_t type = 0;
    std::string againstPlanUrl;
    Ref<OVEsportScheduModel> nowSchedule;
    std::vector<Ref<OVEsportTeamModel>> attendedTeams;
    std::int64_t totalComment = 0;

    // The selection every league query asks for.
    static const char* const kLeagueSelection;

    // Every league.
    static std::string getJsonParam();
    // One league. An empty id leaves "game()" empty, which is no valid query:
    // the operation sends nothing then.
    static std::string getProfessionalDetailJsonParamWithGameId(const std::string& gameId);

    static const ModelMapping<OVEsportGameModel>& mapping();
};
