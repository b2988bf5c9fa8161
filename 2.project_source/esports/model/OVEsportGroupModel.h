#pragma once
// A group of a group stage with its standings, and the text of the groups
// query.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportScheduModel;
class ovEsportGroupTeamModel;

class OVEsportGroupModel : public NSObject {
public:
    std::string groupId;
    std::string name;
    std::vector<Ref<ovEsportGroupTeamModel>> teams;
    std::vector<Value> result;  // as received
    Ref<OVEsportScheduModel> schedule;  // id and name
    std::string startTime;
    std::string endTime;

    // The groups of a stage with their teams.
    static std::string getJsonParam(const std::string& scheduleId);

    static const ModelMapping<OVEsportGroupModel>& mapping();
};
