#include "esports/model/OVEsportScheduModel.h"

#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportScheduModel::getJsonParam(const std::string& gameId) {
    return "{schedules(game:" + graphql::str(gameId) + ") {id,name,type,startTime,endTime,game{id},match" +
           OVEsportMatchModel::kBracketMatchSelection + "}}";
}

const ModelMapping<OVEsportScheduModel>& OVEsportScheduModel::mapping() {
    using M = OVEsportScheduModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::scheduId)
                                  .field("name", &M::name)
                                  .field("game", &M::game)
                                  .field("type", &M::type, NullMapping::AsZero)
                                  .field("startTime", &M::startTime)
                                  .field("endTime", &M::endTime)
                                  .field("match", &M::match);
    return table;
}
