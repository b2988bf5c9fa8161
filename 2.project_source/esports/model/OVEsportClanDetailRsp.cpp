/*
 * Extends the envelope's error mapping with a typed "data" entry that leads to a single clan
 * object.
 */
#include "esports/model/OVEsportClanDetailRsp.h"

#include "esports/model/OVEsportClanDetailDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportClanDetailRsp>& OVEsportClanDetailRsp::mapping() {
    using M = OVEsportClanDetailRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
