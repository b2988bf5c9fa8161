#include "personal/OVSettingItem.h"

Ref<OVSettingItem> OVSettingItem::itemWithTitle(const std::string& title, const std::string& placeHolder,
                                                std::int64_t type, bool ishidden) {
    auto item = New<OVSettingItem>();
    item->title = title;
    item->placeHolder = placeHolder;
    item->type = type;
    item->ishidden = ishidden;
    return item;
}
