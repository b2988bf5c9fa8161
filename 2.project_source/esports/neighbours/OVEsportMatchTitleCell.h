#pragma once
// A title row: a title on the left and an arrow picture on the right.
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVEsportMatchTitleCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchTitleCell"; }
    static float cellHeight() { return 35; }

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UIImageView>& arrowImageView() const { return arrowImageView_; }

    void setupLayout() override;

private:
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> arrowImageView_;
};
