#pragma once
// A university row, in its least form until the discovery pages are built:
// the name at the left and a status button at the right that the picker
// hides.
#include <string>

#include "base/OVBaseCell.h"

class UIButton;
class UILabel;

class OVCollegsCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setupLayout() override;
    void setCollegs(const std::string& name);
    void hideStatusBtn(bool hidden);

    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UIButton>& statusButton() const { return statusButton_; }

private:
    Ref<UILabel> nameLabel_;
    Ref<UIButton> statusButton_;
};
