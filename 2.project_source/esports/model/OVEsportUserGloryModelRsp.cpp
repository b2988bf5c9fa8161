/*
 * Joins the base reply's entries with a typed "data", through which a player's honours are reached
 * as data->gloryUsers.
 */
#include "esports/model/OVEsportUserGloryModelRsp.h"

#include "esports/model/OVEsportUserGloryModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserGloryModelRsp>& OVEsportUserGloryModelRsp::mapping() {
    using M = OVEsportUserGloryModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
