/*
 * Lays out a title, an arrow and a detail label in the content view during set-up. The getters
 * create and style each view on first use, so set-up and later callers share the same instances.
 */
#include "base/OVBaseHeaderFooterView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
constexpr CGFloat kFontSize = 13;
constexpr CGFloat kTitleLeft = 20;
constexpr CGFloat kArrowRight = 10;
}  // namespace

// The arrow is placed before the detail label, because the label's right edge is tied to it and
// both need a common parent by then.
void OVBaseHeaderFooterView::didInit() {
    UITableViewHeaderFooterView::didInit();
    const auto& content = contentView();
    const auto title = tipLabel();
    const auto arrow = moreImg();
    const auto detail = detailLabel();
    content->addSubview(title);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(kTitleLeft);
        make.top().equalTo(content->layoutTop());
        make.bottom().equalTo(content->layoutBottom());
    });
    content->addSubview(arrow);
    makeConstraints(arrow, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content->layoutCenterY());
        // In a content view 375 wide, an arrow 8 wide spans 357 to 365, and the detail text ends
        // at 357.
        make.right().equalTo(content->layoutRight()).offset(-kArrowRight);
    });
    content->addSubview(detail);
    makeConstraints(detail, [&](ConstraintMaker& make) {
        make.right().equalTo(arrow->layoutLeft());
        make.top().equalTo(content->layoutTop());
        make.bottom().equalTo(content->layoutBottom());
    });
}

// The font is set only on creation, so a label given through the setter keeps its own style.
const Ref<UILabel>& OVBaseHeaderFooterView::tipLabel() {
    if (!tipLabel_) {
        tipLabel_ = New<UILabel>();
        tipLabel_->setFont(UIFont::systemFontOfSize(kFontSize));
    }
    return tipLabel_;
}

const Ref<UILabel>& OVBaseHeaderFooterView::detailLabel() {
    if (!detailLabel_) {
        detailLabel_ = New<UILabel>();
        detailLabel_->setFont(UIFont::systemFontOfSize(kFontSize));
        detailLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    }
    return detailLabel_;
}

const Ref<UIImageView>& OVBaseHeaderFooterView::moreImg() {
    if (!moreImg_) moreImg_ = New<UIImageView>();
    return moreImg_;
}
