#pragma once
// One pending application to join a team. Records carry no state: every
// listed one awaits its answer.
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

class OVEsportTeamApplyJoinModel : public NSObject {
public:
    std::string applyJoinRecordId;
    std::string dateTime;
    std::int64_t timeStamp = 0;
    Ref<OVEsportUserModel> user;  // the applicant
    Ref<OVEsportTeamModel> team;

    // The records of a raw reply ("data.ApplyJoinRecords"); nullopt with the
    // reason when that is no list or an entry does not map.
    static std::optional<std::vector<Ref<OVEsportTeamApplyJoinModel>>> recordsFromReply(const Value& reply,
                                                                                        Ref<NSError>* error = nullptr);

    static const ModelMapping<OVEsportTeamApplyJoinModel>& mapping();
};
