#pragma once
// A university row: the name at the left and a bordered status button at the
// right, whose tap runs supplyForCircle; the university picker hides it.
#include <functional>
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
    void setSupplyForCircle(std::function<void()> block) { supplyForCircle_ = std::move(block); }
    void statusClick();

    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UIButton>& statusButton() const { return statusButton_; }

private:
    Ref<UILabel> nameLabel_;
    Ref<UIButton> statusButton_;
    std::function<void()> supplyForCircle_;
};
