/*
 * Extends the base esports reply mapping with a "data" entry that decodes into the page of groups.
 */
#include "esports/model/OVEsportGroupModelRsp.h"

#include "esports/model/OVEsportGroupModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGroupModelRsp>& OVEsportGroupModelRsp::mapping() {
    using M = OVEsportGroupModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
