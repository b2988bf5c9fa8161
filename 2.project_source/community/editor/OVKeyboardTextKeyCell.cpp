/*
 * Styles the button of the base cell as a plain text key, running the base version first in each
 * override so that the settings made here come last.
 */
#include "community/editor/OVKeyboardTextKeyCell.h"

#include "uikit/EmoticonsKeyboardKeyItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVKeyboardTextKeyCell::OVKeyboardTextKeyCell(const CGRect& frame) : EmoticonsKeyboardKeyCell(frame) {}

void OVKeyboardTextKeyCell::didInit() {
    EmoticonsKeyboardKeyCell::didInit();
    keyButton()->setFrame(bounds());
    keyButton()->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    // A white level of 41 / 255, about 0.16, gives a dark grey.
    keyButton()->setTitleColor(UIColor::colorWithWhite(41.0 / 255.0, 1), UIControlStateNormal);
}

void OVKeyboardTextKeyCell::setKeyItem(const Ref<EmoticonsKeyboardKeyItem>& item) {
    EmoticonsKeyboardKeyCell::setKeyItem(item);
    // Text keys always show their title, even when an image was given.
    keyButton()->setImage(nullptr, UIControlStateNormal);
    keyButton()->setTitle(item ? item->title() : "", UIControlStateNormal);
}

void OVKeyboardTextKeyCell::setSelected(bool selected) {
    EmoticonsKeyboardKeyCell::setSelected(selected);
    // Null takes the background away again, so a deselected key shows whatever lies behind the
    // cell.
    setBackgroundColor(selected ? UIColor::lightGrayColor() : nullptr);
}
