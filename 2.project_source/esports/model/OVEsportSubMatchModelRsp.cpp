/*
 * Adds "data", the holder of the city match page, to the mapping taken over from the base reply.
 */
#include "esports/model/OVEsportSubMatchModelRsp.h"

#include "esports/model/OVEsportSubMatchModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportSubMatchModelRsp>& OVEsportSubMatchModelRsp::mapping() {
    using M = OVEsportSubMatchModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
