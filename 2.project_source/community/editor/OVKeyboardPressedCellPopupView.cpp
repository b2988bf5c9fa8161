/*
 * Builds the bubble from a background picture, an image view and a label, and fills the last two
 * from one key item. didInit makes the subviews, so it has to run before setKeyItem or
 * layoutSubviews, which use them unchecked.
 */
#include "community/editor/OVKeyboardPressedCellPopupView.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/EmoticonsKeyboardKeyItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVKeyboardPressedCellPopupView::OVKeyboardPressedCellPopupView(const CGRect& frame) : UIView(frame) {}

void OVKeyboardPressedCellPopupView::didInit() {
    UIView::didInit();
    // The bubble keeps the picture's own size.
    background_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("keyboard_popup"));
    addSubview(background_);
    imageView_ = New<UIImageView>(CGRect());
    imageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
    addSubview(imageView_);
    textLabel_ = New<UILabel>(CGRect());
    textLabel_->setFont(UIFont::systemFontOfSize(11));
    textLabel_->setTextAlignment(NSTextAlignment::Center);
    textLabel_->setBackgroundColor(UIColor::clearColor());
    addSubview(textLabel_);
}

// A null item is allowed: it empties the picture and the title, so nothing of the last key stays
// in the bubble.
void OVKeyboardPressedCellPopupView::setKeyItem(const Ref<EmoticonsKeyboardKeyItem>& item) {
    keyItem_ = item;
    imageView_->setImage(item ? item->image() : nullptr);
    textLabel_->setText(item ? item->title() : "");
}

void OVKeyboardPressedCellPopupView::layoutSubviews() {
    UIView::layoutSubviews();
    // Fixed places on the bubble picture: the image ends at y = 9 + 32 = 41, just where the label
    // starts.
    imageView_->setFrame(CGRect{25, 9, 32, 32});
    textLabel_->setFrame(CGRect{10, 41, 63, 18});
}
