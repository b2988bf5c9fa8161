/*
 * Adds to the base esports reply a "data" object whose one entry leads to the
 * OVEsportMatchDetailModel of the match.
 */
#include "esports/model/OVEsportFoundMatchDetailModelRsp.h"

#include "esports/model/OVEsportFoundMatchDetailModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportFoundMatchDetailModelRsp>& OVEsportFoundMatchDetailModelRsp::mapping() {
    using M = OVEsportFoundMatchDetailModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
