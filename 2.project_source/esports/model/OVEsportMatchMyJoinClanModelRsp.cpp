/*
 * Writes the query for the signed-in user's enrolled team and maps its reply on top of the base
 * reply's fields.
 */
#include "esports/model/OVEsportMatchMyJoinClanModelRsp.h"

#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportMatchMyJoinClanModelRsp::getMyJoinTeamJsonParamWithToken(const std::string& token,
                                                                             const std::string& matchId) {
    // The token becomes part of the query text, so the returned string is as private as the token.
    // The answer's "approve" and "team" are the fields OVEsportMatchMyJoinClanModelDataRsp reads.
    return "{myAttendUnprofessionalGameTeam(token:" + graphql::str(token) + ",id:" + graphql::str(matchId) +
           "){approve,team{id,name,leader{id},members{id,uid,name,avatar}}}}";
}

const ModelMapping<OVEsportMatchMyJoinClanModelRsp>& OVEsportMatchMyJoinClanModelRsp::mapping() {
    using M = OVEsportMatchMyJoinClanModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
