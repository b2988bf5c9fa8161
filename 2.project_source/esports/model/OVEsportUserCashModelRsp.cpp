/*
 * Joins the base reply's entries with a typed "data", through which the statement entries are
 * reached as data->cashs.
 */
#include "esports/model/OVEsportUserCashModelRsp.h"

#include "esports/model/OVEsportUserCashModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserCashModelRsp>& OVEsportUserCashModelRsp::mapping() {
    using M = OVEsportUserCashModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
