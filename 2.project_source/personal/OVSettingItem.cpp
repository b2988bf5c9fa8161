/*
 * Makes form rows through two factories that copy their arguments into a new item. Fields a
 * factory does not take keep the class defaults, and both leave the blocks empty for the caller to
 * set.
 */
#include "personal/OVSettingItem.h"

Ref<OVSettingItem> OVSettingItem::itemWithIcon(const std::string& icon, const std::string& title, std::int64_t type,
                                               CGFloat cellHeight, bool ishidden) {
    auto item = New<OVSettingItem>();
    item->icon = icon;
    item->title = title;
    item->type = type;
    item->cellHeight = cellHeight;
    item->ishidden = ishidden;
    return item;
}

// Leaves icon empty, just as itemWithIcon leaves placeHolder empty.
Ref<OVSettingItem> OVSettingItem::itemWithTitle(const std::string& title, const std::string& placeHolder,
                                                std::int64_t type, bool ishidden) {
    auto item = New<OVSettingItem>();
    item->title = title;
    item->placeHolder = placeHolder;
    item->type = type;
    item->ishidden = ishidden;
    return item;
}
