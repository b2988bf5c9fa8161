/*
 * Plain data holder for one member entry of a team; both numbers read 0 and the texts are empty
 * until something fills them.
 */
#pragma once
// One member of a player team.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamMemberModel : public NSObject {
public:
    std::string memberId;
    std::string name;
    std::int64_t sex = 0;
    std::string adeptPosition;
    std::string adeptHero;
    std::uint64_t uid = 0;
    std::string realName;
    std::string avatar;

    static const ModelMapping<OVEsportTeamMemberModel>& mapping();
};
