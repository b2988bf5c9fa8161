/*
 * Reads the applications to join a team out of a raw reply. The key path goes to OVEsportRawReply,
 * which finds the list and has its elements mapped through this class's table; a failure comes
 * back as nullopt with the reason in error.
 */
#include "esports/model/OVEsportTeamApplyJoinModel.h"

#include "esports/model/OVEsportRawReply.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

std::optional<std::vector<Ref<OVEsportTeamApplyJoinModel>>> OVEsportTeamApplyJoinModel::recordsFromReply(
    const Value& reply, Ref<NSError>* error) {
    return OVEsportRawReply::modelsAt<OVEsportTeamApplyJoinModel>(reply, "data.ApplyJoinRecords", error);
}

const ModelMapping<OVEsportTeamApplyJoinModel>& OVEsportTeamApplyJoinModel::mapping() {
    using M = OVEsportTeamApplyJoinModel;
    // A null timeStamp becomes -1, which keeps it apart from the member's initial 0.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::applyJoinRecordId)
                                  .field("dateTime", &M::dateTime)
                                  .field("timeStamp", &M::timeStamp, NullMapping::AsMinusOne)
                                  .field("user", &M::user)
                                  .field("team", &M::team);
    return table;
}
