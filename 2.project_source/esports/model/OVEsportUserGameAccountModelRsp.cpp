/*
 * Joins the base reply's entries with a typed "data", through which the found game accounts are
 * reached as data->usersOfGame.
 */
#include "esports/model/OVEsportUserGameAccountModelRsp.h"

#include "esports/model/OVEsportUserGameAccountModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserGameAccountModelRsp>& OVEsportUserGameAccountModelRsp::mapping() {
    using M = OVEsportUserGameAccountModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
