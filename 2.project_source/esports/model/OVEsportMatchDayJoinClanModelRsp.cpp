/*
 * Adds a typed "data" to the base esports reply mapping, giving access to the enrolment total and
 * the teams.
 */
#include "esports/model/OVEsportMatchDayJoinClanModelRsp.h"

#include "esports/model/OVEsportMatchDayJoinClanModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchDayJoinClanModelRsp>& OVEsportMatchDayJoinClanModelRsp::mapping() {
    using M = OVEsportMatchDayJoinClanModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
