#pragma once
// One section of a form: its rows in display order and two section texts.
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVSettingItem;

class OVSettingGroup : public NSObject {
public:
    std::string header;
    std::string footer;
    std::vector<Ref<OVSettingItem>> items;
};
