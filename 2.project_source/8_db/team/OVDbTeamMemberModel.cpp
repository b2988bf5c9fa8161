/*
 * Builds the picture address from the member id alone: member 12 gives a path ending in 12.png.
 */
#include "8_db/team/OVDbTeamMemberModel.h"

#include "8_db/dbManager/OVGameDataHosts.h"
#include "foundation/StringFormat.h"

std::string OVDbTeamMemberModel::avatarUrlString() const {
    return "http://" + OVGameDataHosts::communityWebHost() + format("/ddd/teamates/%ld.png", memberId);
}
