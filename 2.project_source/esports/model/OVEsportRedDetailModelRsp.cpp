/*
 * Takes over the base reply's mapping and adds "data", which leads to the holder of the red
 * packet.
 */
#include "esports/model/OVEsportRedDetailModelRsp.h"

#include "esports/model/OVEsportRedDetailModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportRedDetailModelRsp>& OVEsportRedDetailModelRsp::mapping() {
    using M = OVEsportRedDetailModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
