/*
 * Builds a skin's picture address, testing first that the optional icon holds text.
 */
#include "8_db/hero/OVSkinOfHeroModel.h"

#include "8_db/dbManager/OVGameDataHosts.h"

std::string OVSkinOfHeroModel::getIconUrlString() const {
    if (!FZDbBase::nonEmpty(icon)) return "";
    return "http://" + OVGameDataHosts::heroPictureHost() + "/news.kel/images/box/skin/" + *icon;
}
