/*
 * Builds an item's picture address from its icon name, appended unchanged to a fixed folder.
 */
#include "8_db/item/OVItemModel.h"

#include "8_db/dbManager/OVGameDataHosts.h"

std::string OVItemModel::getIconUrlString() const {
    if (!FZDbBase::nonEmpty(icon)) return "";
    return "http://" + OVGameDataHosts::heroPictureHost() + "/news.kel/images/hero/zhuangbei/" + *icon;
}
