/*
 * Extends the base esports reply mapping with a "data" entry that decodes into
 * OVEsportClanModelDataRsp, the page of teams.
 */
#include "esports/model/OVEsportClanModelRsp.h"

#include "esports/model/OVEsportClanModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportClanModelRsp>& OVEsportClanModelRsp::mapping() {
    using M = OVEsportClanModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
