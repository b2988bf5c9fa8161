/*
 * Builds a skill's picture address; code 1234 ends in "1234.png", whatever the icon field holds.
 */
#include "8_db/hero/OVSkillModel.h"

#include "8_db/dbManager/OVGameDataHosts.h"
#include "foundation/StringFormat.h"

std::string OVSkillModel::getIconUrlString() const {
    return "http://" + OVGameDataHosts::skillPictureHost() + format("/news.kel/images/box/skill/%ld.png", code);
}
