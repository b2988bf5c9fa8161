/*
 * Extends the base reply's table with "data", read here as one object, not a list.
 */
#include "community/model/OVBattleInfoModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleInfoModelRsp>& OVBattleInfoModelRsp::mapping() {
    using M = OVBattleInfoModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::dataModel);
    return table;
}
