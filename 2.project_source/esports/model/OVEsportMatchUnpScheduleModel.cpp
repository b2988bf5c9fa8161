#include "esports/model/OVEsportMatchUnpScheduleModel.h"

#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportMatchUnpScheduleModel::getUnpSchedulesJsonParamWithMatchId(const std::string& matchId,
                                                                               std::int64_t offset,
                                                                               std::int64_t limit) {
    return "{unprofessionalSchedules(id:" + graphql::str(matchId) + ",offset:" + graphql::integer(offset) +
           ",limit:" + graphql::integer(limit) +
           "){id,name,type,startTime,endTime,unprofessionalMatch{id,BORound,startTime,endTime,videoURL,liveURL,"
           "leftTeam{id,name,logo,status},rightTeam{id,name,logo,status},leftTeamScore,rightTeamScore,state,"
           "winnerTeam{id}},luckyTeams{id,name,logo,status}}}";
}

const ModelMapping<OVEsportMatchUnpScheduleModel>& OVEsportMatchUnpScheduleModel::mapping() {
    using M = OVEsportMatchUnpScheduleModel;
    static const auto table =
        ModelMapping<M>()
            .field("id", &M::id_)
            .field("name", &M::name)
            .field("type", &M::type, NullMapping::AsZero)
            .field("startTime", &M::startTime)
            .field("endTime", &M::endTime)
            .field("unprofessionalMatch", &M::unprofessionalMatch, NullMapping::DropBadElements)
            .field("luckyTeams", &M::luckyTeams, NullMapping::DropBadElements);
    return table;
}
