/*
 * Builds a drop item's icon address from the image host and the icon's file name.
 */
#include "8_db/pve/OVPveDropItemModel.h"

#include "8_db/dbManager/OVGameDataHosts.h"

std::string OVPveDropItemModel::getIconUrlString() const {
    if (!FZDbBase::nonEmpty(icon)) return "";
    return "http://" + OVGameDataHosts::itemImageHost() + "/news.kel/images/box/item/" + *icon;
}
