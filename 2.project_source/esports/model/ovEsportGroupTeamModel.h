#pragma once
// A team's standing inside a group.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;

class ovEsportGroupTeamModel : public NSObject {
public:
    Ref<OVEsportTeamModel> team;
    std::int64_t score = 0;   // points in the group
    bool isPromoted = false;  // goes through to the next stage

    static const ModelMapping<ovEsportGroupTeamModel>& mapping();
};
