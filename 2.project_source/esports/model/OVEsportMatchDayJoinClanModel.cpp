/*
 * Writes the GraphQL query for one page of a date's enrolled teams, and maps each entry that comes
 * back.
 */
#include "esports/model/OVEsportMatchDayJoinClanModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportMatchDayJoinClanModel::getDayJoinTeamsJsonParamWithDate(const std::string& date,
                                                                            const std::string& matchId,
                                                                            std::int64_t offset, std::int64_t limit) {
    // The names selected here must agree with the key paths "attendUnprofessionalGameTeams.total"
    // and ".teamAttending" in OVEsportMatchDayJoinClanModelDataRsp. The five closing braces at the
    // end close members, team, teamAttending, attendUnprofessionalGameTeams and the query itself.
    return "{attendUnprofessionalGameTeams(date:" + graphql::str(date) + ",id:" + graphql::str(matchId) +
           ",offset:" + graphql::integer(offset) + ",limit:" + graphql::integer(limit) +
           "){total,teamAttending{team{id,name,logo,slogen,status,section,leader{uid,name},"
           "members{uid,id,name,avatar}}}}}";
}

const ModelMapping<OVEsportMatchDayJoinClanModel>& OVEsportMatchDayJoinClanModel::mapping() {
    using M = OVEsportMatchDayJoinClanModel;
    static const auto table = ModelMapping<M>()
                                  .field("attendTime", &M::attendTime)
                                  .field("unprofessionalGame", &M::unprofessionalGame)
                                  .field("team", &M::team);
    return table;
}
