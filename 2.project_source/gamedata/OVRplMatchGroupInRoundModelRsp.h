#pragma once
// The groups of a league's group stage ("query/queryGroupsInRound"): `data`
// holds "group_list" (group key -> that group's team dictionaries) and
// "duration" (the stage's period as the server words it), kept as received;
// groups() maps the teams.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"
#include "gamedata/OVRplMatchGroupInRoundModel.h"

class OVRplMatchGroupInRoundModelRsp : public NSObject {
public:
    using Group = std::pair<std::string, std::vector<Ref<OVRplMatchGroupInRoundModel>>>;

    std::int64_t code = 0;
    Value data;

    // The groups in the reply's key order; a group that is not a list, and a
    // team that does not map, are left out.
    std::vector<Group> groups() const;
    // "duration" of `data`, or "" when it is no text.
    std::string duration() const;

    static const ModelMapping<OVRplMatchGroupInRoundModelRsp>& mapping();
};
