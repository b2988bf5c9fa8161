#pragma once
// The fixed title "当日已报名战队" between two thin lines, above the teams
// enrolled for the selected play date.
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVEsportMatchDayEnjoyClanTitleCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchDayEnjoyClanTitleCell"; }
    static float cellHeight() { return 20; }

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }

    void setupLayout() override;

private:
    Ref<UIImageView> leftLine_;
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> rightLine_;
};
