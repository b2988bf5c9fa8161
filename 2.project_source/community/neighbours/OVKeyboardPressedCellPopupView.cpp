/*
 * Shows an enlarged picture and title of a pressed key over a popup background. didInit creates
 * the subviews that setKeyItem and layoutSubviews dereference, so it has to run first.
 */
#include "community/neighbours/OVKeyboardPressedCellPopupView.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/EmoticonsKeyboardKeyItem.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVKeyboardPressedCellPopupView::OVKeyboardPressedCellPopupView(const CGRect& frame) : UIView(frame) {}

void OVKeyboardPressedCellPopupView::didInit() {
    UIView::didInit();
    background_ = New<UIImageView>(bounds());
    background_->setImage(UIImage_Orvyn::ovImageNamed("keyboard_popup"));
    // Added first so that it lies beneath the picture and title.
    addSubview(background_);
    imageView_ = New<UIImageView>(CGRect());
    imageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
    addSubview(imageView_);
    textLabel_ = New<UILabel>(CGRect());
    textLabel_->setFont(UIFont::systemFontOfSize(11));
    textLabel_->setTextAlignment(NSTextAlignment::Center);
    addSubview(textLabel_);
}

void OVKeyboardPressedCellPopupView::setKeyItem(const Ref<EmoticonsKeyboardKeyItem>& item) {
    // A null item clears both, leaving nothing of the previous key.
    imageView_->setImage(item ? item->image() : nullptr);
    textLabel_->setText(item ? item->title() : "");
}

void OVKeyboardPressedCellPopupView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    background_->setFrame(b);
    // Centred horizontally: a width of 64 gives x 12. The picture ends at y 52, four points above
    // the title.
    imageView_->setFrame(CGRect{(b.size.width - 40) / 2, 12, 40, 40});
    textLabel_->setFrame(CGRect{0, 56, b.size.width, 16});
}
