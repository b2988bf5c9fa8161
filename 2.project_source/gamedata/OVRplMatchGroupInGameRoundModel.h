#pragma once
// One match of a league-server round. It has no state: both scores 0 is not
// started, a winner (win_team 1 or more) ended, anything else in progress.
// begin_time's decimal digits read as "yyyyMMdd".
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "gamedata/OVRplMatchTeamInfo.h"

class OVRplMatchGroupInGameRoundModel : public NSObject {
public:
    std::int64_t game_id = 0;
    std::string game_name;
    std::int64_t begin_time = 0;
    std::int64_t end_time = 0;
    Ref<OVRplMatchTeamInfo> team1;
    Ref<OVRplMatchTeamInfo> team2;
    std::int64_t score1 = 0;
    std::int64_t score2 = 0;
    std::string group;
    std::string round;
    std::int64_t win_team = 0;
    std::int64_t promotion_team = 0;
    std::string desc;
    std::string bet_url;

    enum class State { NotStarted, InProgress, Ended };
    State state() const;

    static const ModelMapping<OVRplMatchGroupInGameRoundModel>& mapping();
};
