#include "esports/model/OVEsportGroupModel.h"

#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/ovEsportGroupTeamModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportGroupModel::getJsonParam(const std::string& scheduleId) {
    return "{groups(schedule:" + graphql::str(scheduleId) +
           ") {id,name,schedule{id,name},teams{team{id,name,uid,logo,winRate,avgKill},score,isPromoted}}}";
}

const ModelMapping<OVEsportGroupModel>& OVEsportGroupModel::mapping() {
    using M = OVEsportGroupModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::groupId)
                                  .field("name", &M::name)
                                  .field("teams", &M::teams)
                                  .field("result", &M::result)
                                  .field("schedule", &M::schedule)
                                  .field("startTime", &M::startTime)
                                  .field("endTime", &M::endTime);
    return table;
}
