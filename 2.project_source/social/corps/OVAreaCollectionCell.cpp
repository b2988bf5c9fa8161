/*
 * Shows a collection item as a titled button with one icon for each selection state. didInit
 * creates the button, and setSelected copies the item's state to it, so didInit has to come first.
 */
#include "social/corps/OVAreaCollectionCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVAreaCollectionCell::didInit() {
    UICollectionViewCell::didInit();
    statusBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    // The button is display only: with touches off, a tap goes to the item and the collection view
    // can select it.
    statusBtn_->setUserInteractionEnabled(false);
    statusBtn_->setTitleColor(UIColor_HexString::colorWithHexString("333333"), UIControlStateNormal);
    statusBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    statusBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_report_normal.png"), UIControlStateNormal);
    statusBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_report_selected.png"), UIControlStateSelected);
    contentView()->addSubview(statusBtn_);
    makeConstraints(statusBtn_, [&](ConstraintMaker& make) { make.edges().equalTo(contentView()); });
}

void OVAreaCollectionCell::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
    statusBtn_->setSelected(selected);
}
