/*
 * Writes the keyword search for game accounts within one game section and maps the rows it
 * returns. The player behind an account arrives as a nested user, so the query has to name the
 * user's fields as well as the account's own.
 */
#include "esports/model/OVEsportUserGameAccount.h"

#include "esports/model/OVEsportUserModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportUserGameAccount::getQueryStringForGameUserWithKeyWord(const std::string& keyWord,
                                                                          std::int64_t gameSection,
                                                                          std::int64_t offset, std::int64_t limit) {
    // Double braces close the text: the first ends the row's selection, the second the whole
    // query.
    return "{usersOfGame(key:" + graphql::str(keyWord) + ",gameSection:" + graphql::integer(gameSection) +
           ",offset:" + graphql::integer(offset) + ",limit:" + graphql::integer(limit) +
           ") { id gameName roleId uid section score user{ id name avatar uid } gameMode }}";
}

const ModelMapping<OVEsportUserGameAccount>& OVEsportUserGameAccount::mapping() {
    using M = OVEsportUserGameAccount;
    // The three numbers request -1 for null; "id" goes to _id.
    static const auto table = ModelMapping<M>()
        .field("gameName", &M::gameName)
        .field("section", &M::section, NullMapping::AsMinusOne)
        .field("roleId", &M::roleId, NullMapping::AsMinusOne)
        .field("score", &M::score, NullMapping::AsMinusOne)
        .field("id", &M::_id)
        .field("user", &M::user)
        .field("gameMode", &M::gameMode);
    return table;
}
