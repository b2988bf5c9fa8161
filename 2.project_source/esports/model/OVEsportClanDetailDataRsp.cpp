/*
 * Maps the "team" root field to a clan object, the type that also holds members.
 */
#include "esports/model/OVEsportClanDetailDataRsp.h"

#include "esports/model/OVEsportClanModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportClanDetailDataRsp>& OVEsportClanDetailDataRsp::mapping() {
    using M = OVEsportClanDetailDataRsp;
    static const auto table = ModelMapping<M>().field("team", &M::team);
    return table;
}
