/*
 * Writes the statement query and maps the entries it returns. The query selects twelve fields and
 * mapping() has an entry for each of them, so a field added on one side needs adding on the other.
 */
#include "esports/model/OVEsportUserCashModel.h"

#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportUserCashModel::getCashsStringWithToken(const std::string& token, std::int64_t offset,
                                                          std::int64_t limit) {
    // The token and both numbers become query text through the graphql helpers; the fixed pieces
    // carry the spaces that separate the arguments.
    return "{ cashs( token:" + graphql::str(token) + " offset:" + graphql::integer(offset) +
           " limit:" + graphql::integer(limit) +
           " ){ id userId username accountDiff soulGoldDiff accountLeft soulGoldLeft type time desc payTo md5 } }";
}

const ModelMapping<OVEsportUserCashModel>& OVEsportUserCashModel::mapping() {
    using M = OVEsportUserCashModel;
    // The seven numbers request -1 for null, although they start at 0.
    static const auto table = ModelMapping<M>()
        .field("id", &M::cashId)
        .field("username", &M::username)
        .field("userId", &M::userId, NullMapping::AsMinusOne)
        .field("accountDiff", &M::accountDiff, NullMapping::AsMinusOne)
        .field("soulGoldDiff", &M::soulGoldDiff, NullMapping::AsMinusOne)
        .field("accountLeft", &M::accountLeft, NullMapping::AsMinusOne)
        .field("soulGoldLeft", &M::soulGoldLeft, NullMapping::AsMinusOne)
        .field("type", &M::type, NullMapping::AsMinusOne)
        .field("time", &M::time, NullMapping::AsMinusOne)
        .field("desc", &M::desc)
        .field("payTo", &M::payTo)
        .field("md5", &M::md5);
    return table;
}
