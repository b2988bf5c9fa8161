#pragma once
// Amateur matches: the list of a city (pages or map points), the city matches
// of a national match, one match, a player's matches, the rounds, and the
// enrolment of a team for a play date.
#include <cstdint>
#include <string>

#include "esports/api/OVEsportGraphQL.h"

struct OVMatchAmateurApi {
    // Maps onto OVEsportFoundMatchModelRsp. With `map` 1 or more every match
    // of the city comes at once (offset and limit are not sent).
    static void queryFoundMatchWithCityId(const std::string& cityId, std::int64_t state, std::int64_t type,
                                          std::int64_t offset, std::int64_t limit, std::int64_t map,
                                          OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
    // Maps onto OVEsportSubMatchModelRsp.
    static void querySubMatchWithFatherGameId(const std::string& fatherGameId, const std::string& cityId,
                                              std::int64_t offset, std::int64_t limit,
                                              OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
    // Maps onto OVEsportFoundMatchDetailModelRsp.
    static void queryFoundMatchWithMatchId(const std::string& matchId, OVEsportGraphQL::Success success,
                                           OVEsportGraphQL::Failure failure);
    // Maps onto OVEsportFoundMatchMineModelRsp; callers give the stored token.
    static void queryMyEsportMatchWithToken(const std::string& token, std::int64_t uid, std::int64_t offset,
                                            std::int64_t limit, OVEsportGraphQL::Success success,
                                            OVEsportGraphQL::Failure failure);
    // Maps onto OVEsportMatchUnpScheduleModelRsp.
    static void queryUnpMatchSchedulesWithMatchId(const std::string& matchId, std::int64_t offset,
                                                  std::int64_t limit, OVEsportGraphQL::Success success,
                                                  OVEsportGraphQL::Failure failure);
    // The raw reply (OVEsportMatchEnrollReply reads it); callers give the
    // stored token and the "playTime" of the chosen play date.
    static void queryEnrollMatchWithToken(const std::string& token, const std::string& teamId,
                                          const std::string& unprofessionalGameId, const std::string& time,
                                          OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
};
