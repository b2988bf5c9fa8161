/*
 * Adds a typed "data" to the fields of the base reply, which leads on to the list of enrolled
 * players.
 */
#include "esports/model/OVEsportMatchJoinUserModelRsp.h"

#include "esports/model/OVEsportMatchJoinUserModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchJoinUserModelRsp>& OVEsportMatchJoinUserModelRsp::mapping() {
    using M = OVEsportMatchJoinUserModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
