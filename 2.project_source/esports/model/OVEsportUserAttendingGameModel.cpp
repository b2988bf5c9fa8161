/*
 * Maps an amateur-match entry, whose player, team and match are nested objects.
 */
#include "esports/model/OVEsportUserAttendingGameModel.h"

#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserAttendingGameModel>& OVEsportUserAttendingGameModel::mapping() {
    using M = OVEsportUserAttendingGameModel;
    // The capital U of "UnprofessionalGame" counts: the key in OVEsportUserGloryModel starts with
    // a small u.
    static const auto table = ModelMapping<M>()
        .field("id", &M::_id)
        .field("user", &M::user)
        .field("team", &M::team)
        .field("UnprofessionalGame", &M::UnprofessionalGame);
    return table;
}
