#pragma once
// The cell of one form row: the item's icon and title, the red required mark
// "*" and, by the item's type, a disclosure arrow (1), a switch (2) or
// nothing. It never highlights.
#include <functional>

#include "base/OVBaseCell.h"

class OVSettingItem;
class UILabel;
class UISwitch;

class OVSettingCell : public OVBaseCell {
public:
    explicit OVSettingCell(UITableViewCellStyle style = UITableViewCellStyle::Value1, std::string reuseIdentifier = "");

    const Ref<OVSettingItem>& item() const { return item_; }
    void setItem(const Ref<OVSettingItem>& item);

    // Called with the switch's new state.
    std::function<void(bool)> switchBlock;
    // The required mark, made on first read.
    const Ref<UILabel>& remindLabel();
    // The switch of type-2 rows; null until one was shown.
    const Ref<UISwitch>& switchControl() const { return switch_; }
    void switchStatusChanged();

    // Empty here; subclasses build their views in it.
    void setupLayout() override {}

protected:
    void didInit() override;

private:
    Ref<OVSettingItem> item_;
    Ref<UILabel> remindLabel_;
    Ref<UISwitch> switch_;
};
