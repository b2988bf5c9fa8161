/*
 * Shows one key item through a button that is kept as large as the cell. The button is created in
 * didInit, which has to run before setKeyItem or a layout pass uses it.
 */
#include "uikit/EmoticonsKeyboardKeyCell.h"

#include "uikit/EmoticonsKeyboardKeyItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"

EmoticonsKeyboardKeyCell::EmoticonsKeyboardKeyCell(const CGRect& frame) : UIView(frame) {}

void EmoticonsKeyboardKeyCell::didInit() {
    UIView::didInit();
    keyButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    // The keyboard tracks the finger itself; the button only draws the key.
    keyButton_->setUserInteractionEnabled(false);
    keyButton_->setTitleColor(UIColor::darkGrayColor(), UIControlStateNormal);
    addSubview(keyButton_);
}

// A picture wins over the title. Both are set in either case, so a cell given another item keeps
// nothing of the previous one; a null item leaves it blank.
void EmoticonsKeyboardKeyCell::setKeyItem(const Ref<EmoticonsKeyboardKeyItem>& item) {
    keyItem_ = item;
    if (item && item->image()) {
        keyButton_->setImage(item->image(), UIControlStateNormal);
        keyButton_->setTitle("", UIControlStateNormal);
    } else {
        keyButton_->setImage(nullptr, UIControlStateNormal);
        keyButton_->setTitle(item ? item->title() : "", UIControlStateNormal);
    }
}

void EmoticonsKeyboardKeyCell::layoutSubviews() {
    UIView::layoutSubviews();
    keyButton_->setFrame(bounds());
}
