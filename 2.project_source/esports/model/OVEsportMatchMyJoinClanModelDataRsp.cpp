/*
 * Maps the enrolled team and its approval straight out of the nested
 * "myAttendUnprofessionalGameTeam" object.
 */
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"

#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchMyJoinClanModelDataRsp>& OVEsportMatchMyJoinClanModelDataRsp::mapping() {
    using M = OVEsportMatchMyJoinClanModelDataRsp;
    // The dotted keys step into that object without a class for it. As approve also starts at 0,
    // look at team before taking 0 for a review in progress.
    static const auto table = ModelMapping<M>()
                                  .field("myAttendUnprofessionalGameTeam.approve", &M::approve, NullMapping::AsMinusOne)
                                  .field("myAttendUnprofessionalGameTeam.team", &M::team);
    return table;
}
