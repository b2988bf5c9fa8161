#pragma once
// A gift received: the sender line of the notice row, then the gift's
// picture with its count and the charm it brought; a grey band below.
#include "userhome/message/OVMessageBaseCell.h"

class UIImageView;
class UILabel;
class UIView;

class OVGiftMessageCell : public OVMessageBaseCell {
public:
    using OVMessageBaseCell::OVMessageBaseCell;

    static CGFloat cellHeight() { return 120; }

    const Ref<UIImageView>& giftImgView() const { return giftImgView_; }
    const Ref<UILabel>& giftNumLabel() const { return giftNumLabel_; }
    const Ref<UILabel>& giftCharmLabel() const { return giftCharmLabel_; }
    const Ref<UIView>& line() const { return line_; }

    void setupLayout() override;
    void layoutSubviews() override;

private:
    Ref<UIImageView> giftImgView_;
    Ref<UILabel> giftNumLabel_;
    Ref<UILabel> giftCharmLabel_;
    Ref<UIView> line_;
};
