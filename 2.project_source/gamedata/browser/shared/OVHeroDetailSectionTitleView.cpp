/*
 * Builds a title row from left to right: icon, title, and a line over the remaining width. Each
 * part starts at the right edge of the one before, so the line's start moves with the length of
 * the text.
 */
#include "gamedata/browser/shared/OVHeroDetailSectionTitleView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVHeroDetailSectionTitleView::didInit() {
    OVView::didInit();
    createSubView();
}

void OVHeroDetailSectionTitleView::createSubView() {
    auto self = selfRef<UIView>();
    auto icon = New<UIImageView>(UIImage_Orvyn::ovImageNamed("hero_detail_property_title_icon"));
    addSubview(icon);
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(5);
        make.centerY().equalTo(self->layoutCenterY());
    });
    titleLabel_ = New<UILabel>();
    // 16 points on class 6, 18 on class 7 and 14 on the others.
    titleLabel_->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(14, 16, 18)));
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    addSubview(titleLabel_);
    // No width is set: the label takes the width of its text.
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(icon->layoutRight()).offset(5);
        make.top().bottom().equalTo(self);
    });
    auto rule = New<UIImageView>();
    rule->setBackgroundColor(UIColor_HexString::colorWithHexString("0x000000"));
    addSubview(rule);
    // In a view 320 wide with a title ending at 100, the line runs from 105 to 315.
    makeConstraints(rule, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->layoutRight()).offset(5);
        make.right().equalTo(self->layoutRight()).offset(-5);
        make.height().equalTo(1);
        make.centerY().equalTo(self->layoutCenterY());
    });
}
