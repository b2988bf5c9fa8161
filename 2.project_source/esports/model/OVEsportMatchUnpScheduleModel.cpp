/*
 * Maps one round: the matches played in it and a separate list of teams under "luckyTeams", which
 * are not tied to any of those matches here.
 */
#include "esports/model/OVEsportMatchUnpScheduleModel.h"

#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchUnpScheduleModel>& OVEsportMatchUnpScheduleModel::mapping() {
    using M = OVEsportMatchUnpScheduleModel;
    static const auto table = ModelMapping<M>()
        .field("unprofessionalMatch", &M::unprofessionalMatch)
        .field("luckyTeams", &M::luckyTeams);
    return table;
}
