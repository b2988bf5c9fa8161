#pragma once
// The teams and players enrolled in an amateur match: the teams of one play
// date, the team the signed-in user enrolled with, and the enrolled players.
#include <cstdint>
#include <string>

#include "esports/api/OVEsportGraphQL.h"

struct OVMatchJoinedApi {
    // The server keys enrolments by play date: without one the request is
    // not sent and failure gets kJoinedErrorNoDate (on the main queue).
    static constexpr long kJoinedErrorNoDate = 101;

    // OVEsportMatchDayJoinClanModelRsp.
    static void queryDayJoinClanWithDate(const std::string& date, const std::string& matchId, std::int64_t offset,
                                         std::int64_t limit, OVEsportGraphQL::Success success,
                                         OVEsportGraphQL::Failure failure);
    // OVEsportMatchMyJoinClanModelRsp; callers pass the stored token.
    static void queryMyJoinClanWithToken(const std::string& token, const std::string& matchId,
                                         OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
    // OVEsportMatchJoinUserModelRsp.
    static void queryJoinUserWithMatchId(const std::string& matchId, std::int64_t offset, std::int64_t limit,
                                         OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure);
};
