#pragma once
// The title row of a league information section: a title on the left, and,
// when there is more to see, a detail text and an arrow on the right, on a
// white band below a 7-point grey gap.
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVMoreInfoJumpCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 42; }
    static std::string cellReuseIdentifier() { return "OVMoreInfoJumpCell"; }

    const Ref<UIView>& bgView() const { return bgView_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UILabel>& detailLabel() const { return detailLabel_; }
    const Ref<UIImageView>& moreImg() const { return moreImg_; }

    void setupLayout() override;

private:
    Ref<UIView> bgView_;
    Ref<UILabel> tipLabel_;
    Ref<UILabel> detailLabel_;
    Ref<UIImageView> moreImg_;
};
