/*
 * Maps the "matchDetail" object of one entry to its detail model, through a table built on the
 * first call.
 */
#include "esports/model/OVEsportMatchMineModel.h"

#include "esports/model/OVEsportMatchDetailModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchMineModel>& OVEsportMatchMineModel::mapping() {
    using M = OVEsportMatchMineModel;
    static const auto table = ModelMapping<M>()
        .field("matchDetail", &M::matchDetail);
    return table;
}
