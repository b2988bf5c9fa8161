/*
 * Describes how a rate-of-return row is read from JSON: the "user" object is decoded as a nested
 * OVEsportUserModel.
 */
#include "esports/model/OVEsportEarnestRateRanksModel.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportEarnestRateRanksModel>& OVEsportEarnestRateRanksModel::mapping() {
    using M = OVEsportEarnestRateRanksModel;
    static const auto table = ModelMapping<M>()
        .field("user", &M::user);
    return table;
}
