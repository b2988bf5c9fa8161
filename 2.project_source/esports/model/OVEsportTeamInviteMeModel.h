#pragma once
// One pending invitation to join a team, addressed to the signed-in user.
// Records carry no state: every listed one awaits its answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "network/mapping/ModelMappingFwd.h"

class NSError;
class OVEsportTeamModel;
class OVEsportUserModel;

class OVEsportTeamInviteMeModel : public NSObject {
public:
    std::string applyJoinRecordId;  // sent back as inviteJoinRecordId
    std::string dateTime;
    Ref<OVEsportUserModel> user;  // the inviting user
    Ref<OVEsportTeamModel> team;
    std::int64_t timeStamp = 0;

    // The records of a raw reply ("data.InviteJoinRecords"); nullopt with the
    // reason when that is no list or an entry does not map.
    static std::optional<std::vector<Ref<OVEsportTeamInviteMeModel>>> recordsFromReply(const Value& reply,
                                                                                       Ref<NSError>* error = nullptr);
    // How many records the reply lists (the unread count of team
    // invitations); 0 when it lists none or is no such reply.
    static std::int64_t countOfReply(const Value& reply);

    static const ModelMapping<OVEsportTeamInviteMeModel>& mapping();
};
