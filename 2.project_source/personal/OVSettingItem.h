#pragma once
// One row of a form: icon, title, placeholder, kind, height, whether the red
// required mark is hidden, and what a tap does. The cell that shows the item
// gives `type` its meaning (OVSettingCell: none, arrow, switch; the contest
// profile's cell: editable field or picked value).
#include <cstdint>
#include <functional>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class OVSettingItem : public NSObject {
public:
    enum Type : std::int64_t { kEditable = 0, kReadOnly = 1, kSwitch = 2 };

    std::string icon;
    std::string title;
    std::string placeHolder;
    std::int64_t type = kEditable;
    CGFloat cellHeight = 0;
    // Hides the red required mark.
    bool ishidden = false;
    std::function<void(bool)> switchBlock;
    // Runs when the row is tapped; empty: the tap does nothing.
    std::function<void()> operation;

    static Ref<OVSettingItem> itemWithIcon(const std::string& icon, const std::string& title, std::int64_t type,
                                           CGFloat cellHeight, bool ishidden);
    // cellHeight stays 0: pages using it size their rows themselves.
    static Ref<OVSettingItem> itemWithTitle(const std::string& title, const std::string& placeHolder,
                                            std::int64_t type, bool ishidden);
};
