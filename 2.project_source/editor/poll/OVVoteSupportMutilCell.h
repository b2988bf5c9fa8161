/*
 * Declares a row that passes its switch's state to whoever sets the callback.
 */
#pragma once
// The multiple-choice row: "支持多选" and a switch.
#include <functional>

#include "base/OVBaseCell.h"

class UILabel;
class UISwitch;

class OVVoteSupportMutilCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 56; }
    // Gets the state after the change; it may stay empty, since switchChange() tests it before
    // calling.
    std::function<void(bool on)> switchChanged;
    const Ref<UISwitch>& mutilSwitch() const { return mutilSwitch_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    void switchChange();
    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<UISwitch> mutilSwitch_;
    Ref<UILabel> tipLabel_;
};
