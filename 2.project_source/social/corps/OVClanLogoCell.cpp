/*
 * Builds a table row with a title on the left and a bordered picture on the right, with a hint
 * label over the picture. setupLayout creates the views and setlogoImage then switches between
 * picture and hint, so it needs setupLayout to have run.
 */
#include "social/corps/OVClanLogoCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVClanLogoCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    auto title = New<UILabel>();
    title->setText("战队LOGO");
    title->setFont(UIFont::systemFontOfSize(15));
    title->setTextColor(UIColor_HexString::colorWithHexString("333333"));
    content->addSubview(title);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(17);
        make.centerY().equalTo(content);
    });
    logoView_ = New<UIImageView>();
    logoView_->layer()->setBorderWidth(2);
    logoView_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("C59213"));
    // Fill scaling keeps proportions and overflows the 81 by 50 frame, so clipping is needed too:
    // a 162 by 200 picture becomes 81 by 100 and loses 25 points at top and bottom.
    logoView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    logoView_->setClipsToBounds(true);
    content->addSubview(logoView_);
    makeConstraints(logoView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{81, 50});
        make.right().equalTo(content).offset(-17);
        make.centerY().equalTo(content);
    });
    tipLabel_ = New<UILabel>();
    tipLabel_->setText("点击放入图片");
    tipLabel_->setFont(UIFont::systemFontOfSize(12));
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("000000"));
    content->addSubview(tipLabel_);
    // The hint is a sibling added after the logo view, so it is drawn above it.
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) { make.center().equalTo(logoView_); });
}

void OVClanLogoCell::setlogoImage(const Ref<UIImage>& image) {
    logoView_->setImage(image);
    // A null image empties the view and brings the hint back.
    tipLabel_->setHidden(image != nullptr);
}
