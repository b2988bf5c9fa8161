/*
 * Shows a centred title with an arrow beside it and passes taps on the whole view to a block.
 * didInit builds both parts and the recogniser, and the setters afterwards only swap content.
 */
#include "widgets/OVNormalMenuPickerView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OVNormalMenuPickerView::OVNormalMenuPickerView(const CGRect& frame) : OVView(frame) {}

void OVNormalMenuPickerView::didInit() {
    OVView::didInit();
    serverLabel_ = New<UILabel>();
    serverLabel_->setTextColor(UIColor::blackColor());
    serverLabel_->setFont(UIFont::systemFontOfSize(16));
    arrowImg_ = New<UIImageView>();
    const auto arrow = UIImage_Orvyn::ovImageNamed("serverpicker");
    arrowImg_->setImage(UIImage_OVTinted::tintedImageWithColor(arrow, UIColor_HexString::colorWithHexString("0x333333")));
    // When the image cannot be found, its name is recorded on the image view instead.
    if (!arrow) arrowImg_->setMissingImageName("serverpicker");
    addSubview(serverLabel_);
    addSubview(arrowImg_);
    auto self = selfRef<UIView>();
    auto label = serverLabel_;
    makeConstraints(label, [&](ConstraintMaker& make) {
        // The title alone is centred and the arrow hangs off its right edge: a title 60 wide in a
        // view of 200 spans 70 to 130, and the arrow starts at 135.
        make.centerX().equalTo(self);
        make.top().bottom().equalTo(self);
    });
    makeConstraints(arrowImg_, [&](ConstraintMaker& make) {
        make.left().equalTo(label->layoutRight()).offset(5);
        make.centerY().equalTo(self);
    });
    Weak<OVNormalMenuPickerView> weak = weakSelf<OVNormalMenuPickerView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto picker = weak.lock();
        // The block is looked up at each tap, so it can be set or replaced at any time, and an
        // empty one is skipped.
        if (picker && picker->tapBlock_) picker->tapBlock_();
    }));
}

void OVNormalMenuPickerView::setTitle(const std::string& title) { serverLabel_->setText(title); }

void OVNormalMenuPickerView::setAttributeTitle(const Ref<NSAttributedString>& title) {
    serverLabel_->setAttributedText(title);
}

void OVNormalMenuPickerView::setArrowImage(const Ref<UIImage>& image) {
    arrowImg_->setImage(image);
    // Clears the name didInit may have recorded, since it belongs to the default arrow.
    arrowImg_->setMissingImageName("");
}
