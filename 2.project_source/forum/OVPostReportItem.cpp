/*
 * Builds the row's mark, label and button in didInit and lays them out from the row's size. The
 * row stores no chosen state of its own: setChosen just swaps the picture, and the owner has to
 * remember which row is picked.
 */
#include "forum/OVPostReportItem.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPostReportItem::didInit() {
    UIView::didInit();
    selectImageView_ = New<UIImageView>();
    selectImageView_->setContentMode(UIViewContentMode::Center);
    addSubview(selectImageView_);
    titleLabel_ = New<UILabel>();
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    addSubview(titleLabel_);
    // Added last, so it lies above the mark and the label and gets the touches.
    itemButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    addSubview(itemButton_);
    setChosen(false);
}

void OVPostReportItem::setChosen(bool chosen) {
    selectImageView_->setImage(
        UIImage_Orvyn::ovImageNamed(chosen ? "post_report_selected.png" : "post_report_normal.png"));
}

void OVPostReportItem::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    selectImageView_->setFrame(CGRect{0, 0, b.height(), b.height()});
    // The mark is a square as wide as the row is high, so in a 35-point row the title starts at
    // 45. The width is held at 0 or more for rows narrower than that.
    const CGFloat titleX = b.height() + 10;
    titleLabel_->setFrame(CGRect{titleX, 0, std::max<CGFloat>(0, b.width() - titleX), b.height()});
    itemButton_->setFrame(b);
    // The button lies over the whole row: it goes by the row's title.
    itemButton_->setAccessibilityLabel(titleLabel_->text());
}
