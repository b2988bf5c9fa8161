/*
 * Writes the query for a player's honours and maps the rows. The eight top-level fields selected
 * are the eight that mapping() reads, so both have to change together.
 */
#include "esports/model/OVEsportUserGloryModel.h"

#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportUserGloryModel::getGloryStringWithUid(std::int64_t uid, std::int64_t offset, std::int64_t limit) {
    // The nested user and match are asked for by id and name or title, so their other members get
    // no value from this query.
    return "{ gloryUsers( uid:" + graphql::integer(uid) + " offset:" + graphql::integer(offset) +
           " limit:" + graphql::integer(limit) +
           " ){ id title rank user { id name } uid good unprofessionalGame{ id title } dateTime } }";
}

const ModelMapping<OVEsportUserGloryModel>& OVEsportUserGloryModel::mapping() {
    using M = OVEsportUserGloryModel;
    static const auto table = ModelMapping<M>()
        .field("id", &M::_id)
        .field("title", &M::title)
        .field("rank", &M::rank)
        .field("good", &M::good)
        .field("uid", &M::uid, NullMapping::AsMinusOne)
        .field("user", &M::user)
        .field("unprofessionalGame", &M::unprofessionalGame)
        .field("dateTime", &M::dateTime, NullMapping::AsMinusOne);
    return table;
}
