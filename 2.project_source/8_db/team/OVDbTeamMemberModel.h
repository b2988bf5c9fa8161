#pragma once
// A member of a team.
#include <cstdint>
#include <string>

#include "8_db/dbManager/FZDbBase.h"

class OVDbTeamMemberModel : public NSObject {
public:
    std::int64_t memberId = 0;
    OptString name;
    std::int64_t team_id = 0;
    std::int64_t teamate_id = 0;
    OptString avatar;
    OptString photo;
    OptString years_old;
    OptString master_position;
    OptString master_heros;
    std::int64_t place = 0;  // 1 starter, 2 captain, 3 both
    std::int64_t order_by = 0;
    OptString talk_to_teamate;
    OptString talk_to_other_team;

    // The member's picture on the community web host, named by the member id.
    std::string avatarUrlString() const;
};
