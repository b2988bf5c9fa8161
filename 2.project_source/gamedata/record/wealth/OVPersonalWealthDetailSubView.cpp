/*
 * Creates the icon and the amount label and chains them from left to right, so the amount starts
 * where the icon's width ends.
 */
#include "gamedata/record/wealth/OVPersonalWealthDetailSubView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPersonalWealthDetailSubView::didInit() {
    OVView::didInit();
    imgView_ = New<UIImageView>();
    addSubview(imgView_);
    label_ = New<UILabel>();
    label_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    const unsigned resolution = UIDevice_Category::currentResolution();
    // A result of 7 gives 16 points, 6 gives 15 and any other value 13.
    label_->setFont(UIFont::systemFontOfSize(resolution == 7 ? 16 : resolution == 6 ? 15 : 13));
    label_->setAdjustsFontSizeToFitWidth(true);
    // Text may shrink to half its size, so 16 points can fall to 8.
    label_->setMinimumScaleFactor(0.5);
    addSubview(label_);
    const auto self = selfRef<UIView>();
    makeConstraints(imgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(10);
        make.centerY().equalTo(self);
    });
    makeConstraints(label_, [&](ConstraintMaker& make) {
        make.left().equalTo(imgView_->layoutRight()).offset(3);
        make.top().bottom().equalTo(self);
        // An upper bound rather than an equality: a short amount stays narrow, and a long one has
        // to shrink at this edge.
        make.right().lessThanOrEqualTo(self);
    });
}
