/*
 * Reads the invitations to join a team from a raw reply, either as mapped models or as a bare
 * count. Both ways share one key path, so they look at the same list.
 */
#include "esports/model/OVEsportTeamInviteMeModel.h"

#include "esports/model/OVEsportRawReply.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "network/mapping/ModelMapping.h"

namespace {
constexpr const char* kEsportInviteRecordsKeyPath = "data.InviteJoinRecords";
}

std::optional<std::vector<Ref<OVEsportTeamInviteMeModel>>> OVEsportTeamInviteMeModel::recordsFromReply(
    const Value& reply, Ref<NSError>* error) {
    return OVEsportRawReply::modelsAt<OVEsportTeamInviteMeModel>(reply, kEsportInviteRecordsKeyPath, error);
}

// Counts without mapping, so an entry that would make recordsFromReply fail is still counted, and
// no error is reported.
std::int64_t OVEsportTeamInviteMeModel::countOfReply(const Value& reply) {
    const Value* records = objectAtKeyPath(reply, kEsportInviteRecordsKeyPath);
    // The null test must come first, and the array test keeps a value of another shape from being
    // counted by its size.
    return records && records->is_array() ? static_cast<std::int64_t>(records->size()) : 0;
}

const ModelMapping<OVEsportTeamInviteMeModel>& OVEsportTeamInviteMeModel::mapping() {
    using M = OVEsportTeamInviteMeModel;
    // The inviting user arrives as "userInviting" but is stored in user; a null timeStamp becomes
    // -1.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::applyJoinRecordId)
                                  .field("dateTime", &M::dateTime)
                                  .field("userInviting", &M::user)
                                  .field("team", &M::team)
                                  .field("timeStamp", &M::timeStamp, NullMapping::AsMinusOne);
    return table;
}
