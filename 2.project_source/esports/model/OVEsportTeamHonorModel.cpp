#include "esports/model/OVEsportTeamHonorModel.h"

#include "esports/model/OVEsportGameModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamHonorModel>& OVEsportTeamHonorModel::mapping() {
    using M = OVEsportTeamHonorModel;
    static const auto table = ModelMapping<M>()
        .field("game", &M::game);
    return table;
}
