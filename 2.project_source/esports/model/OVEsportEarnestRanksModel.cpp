/*
 * Tells the JSON mapper how a ranking row is read: its "user" object becomes a nested
 * OVEsportUserModel.
 */
#include "esports/model/OVEsportEarnestRanksModel.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportEarnestRanksModel>& OVEsportEarnestRanksModel::mapping() {
    using M = OVEsportEarnestRanksModel;
    static const auto table = ModelMapping<M>()
        .field("user", &M::user);
    return table;
}
