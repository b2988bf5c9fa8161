/*
 * Joins the base reply's field table with "data", a list of team models.
 */
#include "community/model/OVBattleModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleModelRsp>& OVBattleModelRsp::mapping() {
    using M = OVBattleModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::dataModel);
    return table;
}
