#pragma once
// The game-record client, as far as the league rankings need it: the league
// server's two team ranking queries: the season ranking of one
// league (POST {"id": league}) and the ranking of the year (GET). The base
// address is the deployment setting "kLeagueQueryBaseUrl". Both replies map
// to OVClansRankModelRsp; callbacks run on the main thread.
#include <cstdint>
#include <string>

#include "network/OVBaseApiClient.h"

class OVPersonalGameApiClient : public OVBaseApiClient {
public:
    static void queryClanQuarterRankWithMatchId(std::int64_t matchId, Success success, Failure failure);
    static void queryClanYearRankSuccess(Success success, Failure failure);

    static std::string quarterRankURL();
    static std::string yearRankURL();
};
