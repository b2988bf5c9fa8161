/*
 * Maps a ranking row's "user" object to its typed property, through a table built once on first
 * use.
 */
#include "esports/model/OVEsportAllTypeRanksModel.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportAllTypeRanksModel>& OVEsportAllTypeRanksModel::mapping() {
    using M = OVEsportAllTypeRanksModel;
    static const auto table = ModelMapping<M>()
        .field("user", &M::user);
    return table;
}
