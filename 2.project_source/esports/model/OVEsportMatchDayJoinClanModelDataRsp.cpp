/*
 * Reads the count and the page of teams out of the nested "attendUnprofessionalGameTeams" object
 * by dotted key paths, so that wrapper needs no model of its own.
 */
#include "esports/model/OVEsportMatchDayJoinClanModelDataRsp.h"

#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchDayJoinClanModelDataRsp>& OVEsportMatchDayJoinClanModelDataRsp::mapping() {
    using M = OVEsportMatchDayJoinClanModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("attendUnprofessionalGameTeams.total", &M::total, NullMapping::AsZero)
                                  .field("attendUnprofessionalGameTeams.teamAttending", &M::teams);
    return table;
}
