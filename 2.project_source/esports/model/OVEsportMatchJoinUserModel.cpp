/*
 * Writes the query for a page of enrolled players and maps each returned entry. The two belong
 * together: the query asks for "team" and "user", and the mapping reads the same keys.
 */
#include "esports/model/OVEsportMatchJoinUserModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportMatchJoinUserModel::getJoinUserJsonParamWithMatchId(const std::string& matchId, std::int64_t offset,
                                                                        std::int64_t limit) {
    // The closing braces end user, the entry and the whole query in that order, so a further
    // player field goes before the first of them.
    return "{attendUnprofessionalGameUsers(id:" + graphql::str(matchId) + ",offset:" + graphql::integer(offset) +
           ",limit:" + graphql::integer(limit) +
           "){team{id,name,members{id}},user{id,uid,name,avatar,latestLoginTime,section,"
           "location}}}";
}

const ModelMapping<OVEsportMatchJoinUserModel>& OVEsportMatchJoinUserModel::mapping() {
    using M = OVEsportMatchJoinUserModel;
    static const auto table = ModelMapping<M>().field("team", &M::team).field("user", &M::user);
    return table;
}
