#pragma once
// A section title row: the title, an arrow picture on the right (the owner
// may replace or hide it) and a divider along the bottom.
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
    Ref<UIImageView> divider_;
};
