/*
 * Fills the bar area of the common statistics row with an icon on the left, the inherited text
 * beside it and a detail on the right. The base class calls setupProgressLayout once its own bar
 * and info label exist.
 */
#include "gamedata/record/rows/OVGameIconStatCell.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVGameIconStatCell::setupProgressLayout() {
    const Ref<UIView> bar = proContentView();
    iconView_ = New<UIImageView>();
    detailInfoLabel_ = New<UILabel>();
    detailInfoLabel_->setFont(UIFont::systemFontOfSize(13));
    detailInfoLabel_->setTextColor(UIColor::whiteColor());
    detailInfoLabel_->setTextAlignment(NSTextAlignment::Right);
    infoBackView_ = New<UIView>();
    bar->addSubview(iconView_);
    bar->addSubview(detailInfoLabel_);
    makeConstraints(iconView_, [&](ConstraintMaker& make) {
        make.left().equalTo(bar).offset(5);
        make.centerY().equalTo(bar);
    });
    // The text hangs on the icon's right edge, so the icon must already be in the bar.
    makeConstraints(infoLabel(), [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(bar);
        make.left().equalTo(iconView_->layoutRight()).offset(5);
    });
    makeConstraints(detailInfoLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(bar);
        make.right().equalTo(bar).offset(-5);
    });
}

void OVGameIconStatCell::setInfoBackColor(const Ref<UIColor>& color) {
    OVGameStatRowCell::setInfoBackColor(color);
    // The view is created in setupProgressLayout, so a colour can be set only after the layout has
    // run.
    infoBackView_->setBackgroundColor(color);
}
