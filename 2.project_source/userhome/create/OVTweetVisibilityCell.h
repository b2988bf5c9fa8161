#pragma once
// One row of the visibility chooser: an icon slot, the title over the
// description, and a check mark on the right that follows the selection.
#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVTweetVisibilityCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UILabel>& label() const { return label_; }
    const Ref<UILabel>& detailLabel() const { return detailLabel_; }
    const Ref<UIImageView>& checkImgView() const { return checkImgView_; }

    void setupLayout() override;
    void setSelected(bool selected, bool animated) override;

private:
    Ref<UIImageView> imgView_;
    Ref<UILabel> label_;
    Ref<UILabel> detailLabel_;
    Ref<UIImageView> checkImgView_;
};
