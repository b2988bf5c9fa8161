#pragma once
// One row of a settings form: title, placeholder, kind and whether the red
// required mark is hidden. Least form until the personal centre is built.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVSettingItem : public NSObject {
public:
    enum Type : std::int64_t { kEditable = 0, kReadOnly = 1, kSwitch = 2 };

    std::string title;
    std::string placeHolder;
    std::int64_t type = kEditable;
    bool ishidden = false;

    static Ref<OVSettingItem> itemWithTitle(const std::string& title, const std::string& placeHolder,
                                            std::int64_t type, bool ishidden);
};
