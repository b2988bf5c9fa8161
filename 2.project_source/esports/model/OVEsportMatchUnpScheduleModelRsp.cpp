/*
 * Adds a typed "data" to the fields of the base reply, which holds the page of rounds.
 */
#include "esports/model/OVEsportMatchUnpScheduleModelRsp.h"

#include "esports/model/OVEsportMatchUnpScheduleModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchUnpScheduleModelRsp>& OVEsportMatchUnpScheduleModelRsp::mapping() {
    using M = OVEsportMatchUnpScheduleModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
