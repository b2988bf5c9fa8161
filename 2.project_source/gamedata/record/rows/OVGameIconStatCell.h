#pragma once
// A statistics row whose bar area shows an icon, a text and a right-aligned
// detail over the progress bar: the base of the power and honour rows.
#include "gamedata/record/rows/OVGameStatRowCell.h"

class UIImageView;

class OVGameIconStatCell : public OVGameStatRowCell {
public:
    using OVGameStatRowCell::OVGameStatRowCell;

    const Ref<UIImageView>& iconView() const { return iconView_; }
    const Ref<UILabel>& detailInfoLabel() const { return detailInfoLabel_; }
    const Ref<UIView>& infoBackView() const { return infoBackView_; }
    void setInfoBackColor(const Ref<UIColor>& color) override;

protected:
    void setupProgressLayout() override;

private:
    Ref<UIImageView> iconView_;
    Ref<UILabel> detailInfoLabel_;
    Ref<UIView> infoBackView_;
};
