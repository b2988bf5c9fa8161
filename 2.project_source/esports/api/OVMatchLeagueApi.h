#pragma once
// Leagues and schedules. For now only the one league the in-app router opens.
#include <string>

#include "esports/api/OVEsportGraphQL.h"

struct OVMatchLeagueApi {
    // One professional league; the raw reply holds it under "data.game".
    static void queryEsportProfessionalMatchDetalWithGameId(const std::string& gameId, OVEsportGraphQL::Success success,
                                                           OVEsportGraphQL::Failure failure);
    static std::string professionalMatchQuery(const std::string& gameId);
};
