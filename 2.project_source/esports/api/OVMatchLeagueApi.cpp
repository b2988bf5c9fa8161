/*
 * Asks for one league by its id and posts the document with plain post rather than postMapped, so
 * the caller receives the raw reply and picks the fields out itself.
 */
#include "esports/api/OVMatchLeagueApi.h"

#include "foundation/GraphQLText.h"

std::string OVMatchLeagueApi::professionalMatchQuery(const std::string& gameId) {
    return "{ game(id: " + graphql::str(gameId) + ") { id name logo status } }";
}

void OVMatchLeagueApi::queryEsportProfessionalMatchDetalWithGameId(const std::string& gameId,
                                                                  OVEsportGraphQL::Success success,
                                                                  OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::post(professionalMatchQuery(gameId), std::move(success), std::move(failure));
}
