/*
 * Maps a battle hero's four integers; OVRPGDataModel holds a list of these and cuts it as it is
 * stored.
 */
#include "gamedata/OVRPGDataBattleHerosModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRPGDataBattleHerosModel>& OVRPGDataBattleHerosModel::mapping() {
    using M = OVRPGDataBattleHerosModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("type", &M::type)
        .field("lev", &M::lev)
        .field("exp", &M::exp)
        .field("pos", &M::pos);
    return table;
}
