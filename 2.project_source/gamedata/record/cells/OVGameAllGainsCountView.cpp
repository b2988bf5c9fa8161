/*
 * Builds an icon with a title and a count to its right; the owner sets the image, texts and styles
 * through the accessors.
 */
#include "gamedata/record/cells/OVGameAllGainsCountView.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVGameAllGainsCountView::didInit() {
    OVView::didInit();
    icon_ = New<UIImageView>();
    descLabel_ = New<UILabel>();
    countLabel_ = New<UILabel>();
    addSubview(icon_);
    addSubview(descLabel_);
    addSubview(countLabel_);
    const auto self = selfRef<UIView>();
    makeConstraints(icon_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(20);
        make.centerY().equalTo(self);
    });
    // The title ends 2 points above the icon's centre and the count starts 2 below, so they stay 4
    // apart at any font size.
    makeConstraints(descLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(icon_->layoutRight()).offset(10);
        make.bottom().equalTo(icon_->layoutCenterY()).offset(-2);
    });
    makeConstraints(countLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(icon_->layoutRight()).offset(10);
        make.top().equalTo(icon_->layoutCenterY()).offset(2);
    });
}
