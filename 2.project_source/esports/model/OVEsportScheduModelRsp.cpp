/*
 * Adds the typed "data" to the base reply's mapping, so a stage list arrives inside the common
 * envelope.
 */
#include "esports/model/OVEsportScheduModelRsp.h"

#include "esports/model/OVEsportScheduModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportScheduModelRsp>& OVEsportScheduModelRsp::mapping() {
    using M = OVEsportScheduModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
