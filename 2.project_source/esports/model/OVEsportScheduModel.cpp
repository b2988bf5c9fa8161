/*
 * Maps a stage's "game" to a single model and its "match" to a list, despite the singular key.
 */
#include "esports/model/OVEsportScheduModel.h"

#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportScheduModel>& OVEsportScheduModel::mapping() {
    using M = OVEsportScheduModel;
    static const auto table = ModelMapping<M>()
        .field("game", &M::game)
        .field("match", &M::match);
    return table;
}
