#pragma once
// Professional leagues: the league list, one league, the stages of a league,
// the groups and matches of a stage, and the statistics of one game of a
// match. None carries a token.
#include <cstdint>
#include <string>

#include "esports/api/OVEsportGraphQL.h"

struct OVMatchLeagueApi {
    // Maps onto OVEsportGameModelRsp.
    static void queryEsportGameListSuccess(OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
    // The raw reply holds the league under "data.game". An empty id sends
    // nothing and fails (kErrorNoLeagueId): "game()" is no valid query.
    static void queryEsportProfessionalMatchDetalWithGameId(const std::string& gameId, OVEsportGraphQL::Success success,
                                                           OVEsportGraphQL::Failure failure);
    // Maps onto OVEsportScheduModelRsp.
    static void queryEsportScheduleListWithGameId(const std::string& gameId, OVEsportGraphQL::Success success,
                                                  OVEsportGraphQL::Failure failure);
    // Maps onto OVEsportGroupModelRsp.
    static void queryEsportGroupListWithScheduleId(const std::string& scheduleId, OVEsportGraphQL::Success success,
                                                   OVEsportGraphQL::Failure failure);
    // Maps onto OVEsportMatchModelRsp.
    static void queryEsportMatchListWithScheduleId(const std::string& scheduleId, OVEsportGraphQL::Success success,
                                                   OVEsportGraphQL::Failure failure);
    // Game `round` (1 up to the match's BORound); the raw reply holds the two
    // teams under "data.teamMatchDatas" (OVEsportTeamMatchOffDataModel reads
    // them).
    static void queryEsportMatchOffDataWithMatchId(const std::string& matchId, std::int64_t round,
                                                   OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);

    // The error of a league query refused before sending (kErrorDomain).
    static constexpr long kErrorNoLeagueId = 40;
};
