/*
 * Joins the base esports reply's own field mapping with a "data" object, so both are read in one
 * pass.
 */
#include "esports/model/OVEsportUserModelRsp.h"

#include "esports/model/OVEsportUserModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserModelRsp>& OVEsportUserModelRsp::mapping() {
    using M = OVEsportUserModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
