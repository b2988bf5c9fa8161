/*
 * Maps one mode's code and its wins, the latter kept as a double.
 */
#include "gamedata/OVGainsWinsModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVGainsWinsModel>& OVGainsWinsModel::mapping() {
    using M = OVGainsWinsModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("GameMode", &M::gameMode)
        .field("Wins", &M::wins);
    return table;
}
