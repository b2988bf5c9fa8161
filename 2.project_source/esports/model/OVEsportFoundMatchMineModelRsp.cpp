/*
 * Combines the base esports reply entries with a typed "data", through which callers reach the
 * page of the player's matches.
 */
#include "esports/model/OVEsportFoundMatchMineModelRsp.h"

#include "esports/model/OVEsportFoundMatchMineModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportFoundMatchMineModelRsp>& OVEsportFoundMatchMineModelRsp::mapping() {
    using M = OVEsportFoundMatchMineModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
