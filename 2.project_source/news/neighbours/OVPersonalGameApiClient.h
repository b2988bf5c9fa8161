#pragma once
// The game-record client, as far as the league pages need it: the league
// server's two team ranking queries (the season ranking of one league, POST
// {"id": league}, and the ranking of the year, GET; both map to
// OVClansRankModelRsp) and its league-schedule service: the list of leagues,
// the groups of a league's group stage and the matches of one league round.
// The base address is the deployment setting "kLeagueQueryBaseUrl"; callbacks
// run on the main thread.
#include <cstdint>
#include <string>

#include "network/OVBaseApiClient.h"

class OVPersonalGameApiClient : public OVBaseApiClient {
public:
    static void queryClanQuarterRankWithMatchId(std::int64_t matchId, Success success, Failure failure);
    static void queryClanYearRankSuccess(Success success, Failure failure);

    // POST without parameters; OVRplMatchListModelRsp.
    static void queryGameListSuccess(Success success, Failure failure);
    // POST {"game_id"}; OVRplMatchGroupInRoundModelRsp.
    static void queryGroupsInRoundWithGameId(std::int64_t gameId, Success success, Failure failure);
    // POST {"game_id", "round_id"}; OVRplMatchGroupInGameRoundModelRsp.
    static void queryMatchListInGameRoundWithGameId(std::int64_t gameId, std::int64_t roundId, Success success,
                                                    Failure failure);

    static std::string quarterRankURL();
    static std::string yearRankURL();
    static std::string gameListURL();
    static std::string groupsInRoundURL();
    static std::string matchListInGameRoundURL();
};
