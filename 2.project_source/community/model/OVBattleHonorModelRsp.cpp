/*
 * Adds the "data" list to the fields taken over from the base reply's table, which is built once.
 */
#include "community/model/OVBattleHonorModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleHonorModelRsp>& OVBattleHonorModelRsp::mapping() {
    using M = OVBattleHonorModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::dataModel);
    return table;
}
