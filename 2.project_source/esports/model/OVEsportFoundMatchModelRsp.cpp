/*
 * Combines the base esports reply entries with a typed "data" that holds the page of matches
 * found.
 */
#include "esports/model/OVEsportFoundMatchModelRsp.h"

#include "esports/model/OVEsportFoundMatchModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportFoundMatchModelRsp>& OVEsportFoundMatchModelRsp::mapping() {
    using M = OVEsportFoundMatchModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
