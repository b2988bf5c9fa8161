#include "esports/model/OVEsportTeamVSModel.h"

#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamVSModel>& OVEsportTeamVSModel::mapping() {
    using M = OVEsportTeamVSModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::vsId)
                                  .field("mergeId", &M::mergeId)
                                  .field("leftTeam", &M::leftTeam)
                                  .field("leftTeamScore", &M::leftTeamScore, NullMapping::AsZero)
                                  .field("rightTeam", &M::rightTeam)
                                  .field("rightTeamScore", &M::rightTeamScore, NullMapping::AsZero)
                                  .field("match", &M::match)
                                  .field("createTime", &M::createTime);
    return table;
}
