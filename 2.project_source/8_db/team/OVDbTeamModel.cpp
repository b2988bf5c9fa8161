/*
 * Builds a team's logo address from the community host and its icon name.
 */
#include "8_db/team/OVDbTeamModel.h"

#include "8_db/dbManager/OVGameDataHosts.h"

OptString OVDbTeamModel::iconUrlString() const {
    if (!icon) return std::nullopt;
    return "http://" + OVGameDataHosts::communityWebHost() + "/ddd/teams/" + *icon;
}
