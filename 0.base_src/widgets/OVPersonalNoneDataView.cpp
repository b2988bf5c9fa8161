/*
 * Builds a picture with two tips stacked under it, each centred horizontally. didInit creates and
 * constrains the views, then lets setIsOther write the first texts. The tips hang from the
 * picture's bottom edge, so updateTopMargin moves the whole stack by changing a single constraint.
 * Both setters use views made in didInit and must not be called before it.
 */
#include "widgets/OVPersonalNoneDataView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "widgets/OVBundleImage.h"

OVPersonalNoneDataView::OVPersonalNoneDataView(const CGRect& frame) : OVView(frame) {}

void OVPersonalNoneDataView::didInit() {
    OVView::didInit();
    img_ = New<UIImageView>();
    OVBundleImage::show(img_, "personal_nodata_cry_img");
    tip1_ = New<UILabel>();
    tip1_->setTextColor(UIColor_HexString::colorWithHexString("0x406d8a"));
    tip1_->setFont(UIFont::systemFontOfSize(14));
    tip1_->setTextAlignment(NSTextAlignment::Center);
    tip1_->setNumberOfLines(0);
    tip2_ = New<UILabel>();
    tip2_->setTextColor(UIColor_HexString::colorWithHexString("0x657178"));
    tip2_->setFont(UIFont::systemFontOfSize(12));
    tip2_->setTextAlignment(NSTextAlignment::Center);
    addSubview(img_);
    addSubview(tip1_);
    addSubview(tip2_);

    auto self = selfRef<UIView>();
    auto img = img_;
    auto tip1 = tip1_;
    makeConstraints(img, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{113, 140});
        make.centerX().equalTo(self);
        make.top().equalTo(self->layoutTop()).offset(60);
    });
    // The label is centred and only limited at the sides, so a short text keeps its own width and
    // a long one wraps 10 points from the edges: at most 300 points in a view 320 wide.
    makeConstraints(tip1, [&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        make.top().equalTo(img->layoutBottom()).offset(10);
        make.left().greaterThanOrEqualTo(self->layoutLeft()).offset(10);
        make.right().lessThanOrEqualTo(self->layoutRight()).offset(-10);
    });
    makeConstraints(tip2_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        make.top().equalTo(tip1->layoutBottom()).offset(5);
    });
    // Comes last because it writes to both labels. It also supplies their first texts, which are
    // not set above.
    setIsOther(false);
}

void OVPersonalNoneDataView::setIsOther(bool isOther) {
    isOther_ = isOther;
    tip1_->setText(isOther ? "TA还没有玩过苍穹战纪哟 ~" : "您还没有玩过苍穹战纪哟 ~");
    tip2_->setText(isOther ? "赶紧邀请TA,快快加入我们 ~" : "没有数据呢,快快加入我们 ~");
}

// With a margin of 20 the picture ends at 160 and the first tip starts at 170, instead of 200 and
// 210 at the initial margin of 60.
void OVPersonalNoneDataView::updateTopMargin(float margin) {
    auto self = selfRef<UIView>();
    updateConstraints(img_, [&](ConstraintMaker& make) { make.top().equalTo(self->layoutTop()).offset(margin); });
}
