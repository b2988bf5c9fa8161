/*
 * Lays out an icon, a caption and a value in one row and fills them on request. The widths derive
 * from the cell's own size, so whoever places the cell decides its width and height.
 */
#include "gamedata/browser/detail/OVHeroPropertyView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVHeroPropertyView::didInit() {
    OVView::didInit();
    auto self = selfRef<UIView>();
    icon_ = New<UIImageView>();
    nameLabel_ = New<UILabel>();
    valueLabel_ = New<UILabel>();
    for (const auto& label : {nameLabel_, valueLabel_}) {
        label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
        label->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(11, 13, 14)));
    }
    addSubview(icon_);
    addSubview(nameLabel_);
    addSubview(valueLabel_);
    makeConstraints(icon_, [&](ConstraintMaker& make) {
        make.left().top().bottom().equalTo(self);
        // The width follows the height, which makes the icon square whatever the cell's height.
        make.width().equalTo(icon_->layoutHeight());
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(icon_->layoutRight()).offset(5);
        make.top().bottom().equalTo(self);
        // Together with the value's right edge this splits the remaining space in half. A cell 155
        // wide and 20 high has an icon of 20 and a gap of 5, leaving 65 for either label.
        make.width().equalTo(valueLabel_->layoutWidth());
    });
    makeConstraints(valueLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutRight());
        make.top().bottom().right().equalTo(self);
    });
}

// Replaces all three parts at once, so a cell used again keeps nothing from its previous
// attribute.
void OVHeroPropertyView::setImage(const std::string& imageName, const std::string& name, const std::string& value) {
    icon_->setImage(UIImage_Orvyn::ovImageNamed(imageName));
    nameLabel_->setText(name);
    valueLabel_->setText(value);
}
