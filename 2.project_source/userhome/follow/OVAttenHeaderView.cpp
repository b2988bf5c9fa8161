/*
 * Lays out a section header as one label on a light grey background; the label is made on first
 * use, so a title can be set at any time.
 */
#include "userhome/follow/OVAttenHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVAttenHeaderView::didInit() {
    UITableViewHeaderFooterView::didInit();
    bgView_ = New<UIView>();
    bgView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
    setBackgroundView(bgView_);
    addSubview(titleLabel());
}

const Ref<UILabel>& OVAttenHeaderView::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = New<UILabel>();
        titleLabel_->setFont(UIFont::systemFontOfSize(14.5));
        titleLabel_->setTextColor(UIColor::grayColor());
    }
    return titleLabel_;
}

void OVAttenHeaderView::setTitle(const std::string& title) {
    title_ = title;
    titleLabel()->setText(title);
}

void OVAttenHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGRect box = bounds();
    // The label starts 10 points in and ends 5 short of the right edge: a 320-point header gives
    // it 305.
    titleLabel()->setFrame(CGRect{10, 0, box.width() - 15, box.height()});
}
