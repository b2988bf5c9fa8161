/*
 * Draws one channel chip as a single rounded label that is created when first needed. The name,
 * selected and highlighted setters all go through infoLabel(), so they work in any order.
 */
#include "container/OVBaseItemCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVBaseItemCell::OVBaseItemCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void OVBaseItemCell::didInit() {
    UICollectionViewCell::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xf1f2f4"));
}

Ref<UILabel> OVBaseItemCell::infoLabel() {
    if (!infoLabel_) {
        // The frame is taken once from the bounds, and nothing here resizes the label later.
        infoLabel_ = New<UILabel>(bounds());
        infoLabel_->setFont(UIFont::systemFontOfSize(13));
        infoLabel_->setTextAlignment(NSTextAlignment::Center);
        infoLabel_->setBackgroundColor(UIColor::whiteColor());
        // Half of the 30-point item height the grid's layout delegate gives, so the ends are full
        // half circles.
        infoLabel_->layer()->setCornerRadius(15);
        infoLabel_->setClipsToBounds(true);
        contentView()->addSubview(infoLabel_);
    }
    return infoLabel_;
}

void OVBaseItemCell::setInfoItemName(const std::string& name) { infoLabel()->setText(name); }

// Both branches set the text, fill and rim colours, because a reused cell still carries those of
// its previous channel.
void OVBaseItemCell::setSelectedLabel(bool selected) {
    auto label = infoLabel();
    auto layer = label->layer();
    layer->setBorderWidth(1);
    if (selected) {
        label->setTextColor(UIColor::whiteColor());
        label->setBackgroundColor(UIColor_HexString::colorWithHexString("0x3e6181"));
        layer->setBorderColor(UIColor::clearColor());
    } else {
        // "0x67676" has five digits: the hex parser answers its grey.
        label->setTextColor(UIColor_HexString::colorWithHexString("0x67676"));
        label->setBackgroundColor(UIColor::whiteColor());
        layer->setBorderColor(UIColor_HexString::colorWithHexString("0xc1c4c9"));
    }
}

// Dims only the label, so the selected colours stay untouched while the chip is pressed.
void OVBaseItemCell::setHighlighted(bool highlighted) {
    UICollectionViewCell::setHighlighted(highlighted);
    infoLabel()->setAlpha(highlighted ? 0.75 : 1);
}
