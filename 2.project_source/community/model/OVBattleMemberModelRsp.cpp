/*
 * Takes over the base reply's field table and adds "data" as a list of member models.
 */
#include "community/model/OVBattleMemberModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleMemberModelRsp>& OVBattleMemberModelRsp::mapping() {
    using M = OVBattleMemberModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::dataModel);
    return table;
}
