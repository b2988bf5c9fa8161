/*
 * Stacks a picture and a caption in one tappable item. Both subviews are made on first access, so
 * didInit goes through the getters before its constraints use the raw members.
 */
#include "esports/guess/OVEsportGuessFuncBaseView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OVEsportGuessFuncBaseView::OVEsportGuessFuncBaseView(const CGRect& frame) : OVView(frame) {}

void OVEsportGuessFuncBaseView::didInit() {
    OVView::didInit();
    addSubview(img());
    addSubview(label());
    makeConstraints(img_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{41, 41});
        make.centerX().equalTo(selfRef<UIView>());
        // The picture spans 15 to 56 points from the top, which puts the caption's top at 68.
        make.top().equalTo(selfRef<UIView>()).offset(15);
    });
    makeConstraints(label_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(selfRef<UIView>());
        make.top().equalTo(img_->layoutBottom()).offset(12);
    });
}

const Ref<UIImageView>& OVEsportGuessFuncBaseView::img() {
    if (!img_) {
        img_ = New<UIImageView>();
        // Image views ignore touches by default in UIKit.
        img_->setUserInteractionEnabled(true);
    }
    return img_;
}

const Ref<UILabel>& OVEsportGuessFuncBaseView::label() {
    if (!label_) {
        label_ = New<UILabel>();
        label_->setTextAlignment(NSTextAlignment::Center);
        label_->setFont(UIFont::systemFontOfSize(12));
        label_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    }
    return label_;
}

// Each call adds one more recognizer and replaces none, so call it once per item. An empty action
// is accepted and does nothing.
void OVEsportGuessFuncBaseView::addtarget(std::function<void()> action) {
    addGestureRecognizer(New<UITapGestureRecognizer>([action = std::move(action)](UIGestureRecognizer&) {
        if (action) action();
    }));
}
