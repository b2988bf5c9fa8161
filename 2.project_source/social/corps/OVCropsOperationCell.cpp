/*
 * Builds the look of one grid item when the cell is set up: a 32-point icon, a title on the bottom
 * edge and an unread badge over the icon's corner. The cell holds no item data of its own. Whoever
 * dequeues it fills the three subviews through the accessors, so the icon, text and badge state
 * must be set again on each reuse.
 */
#include "social/corps/OVCropsOperationCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "99_im/msgcenter/OVNoReadBadge.h"

void OVCropsOperationCell::didInit() {
    UICollectionViewCell::didInit();
    setBackgroundColor(UIColor::clearColor());
    auto selected = New<UIView>();
    selected->setBackgroundColor(UIColor::colorWithRed(19.0 / 255, 31.0 / 255, 47.0 / 255, 1));
    setSelectedBackgroundView(selected);
    const auto& content = contentView();

    imageView_ = New<UIImageView>();
    imageView_->setContentMode(UIViewContentMode::Center);
    content->addSubview(imageView_);
    makeConstraints(imageView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{32, 32});
        make.centerX().equalTo(content);
        // Raised by 20 to leave room for the title. In a 75-point item the centre is 37.5, so the
        // icon runs from 1.5 to 33.5.
        make.centerY().equalTo(content).offset(-20);
    });

    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(14));
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("cccccc"));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(titleLabel_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(content);
        make.bottom().equalTo(content);
    });

    badge_ = New<OVNoReadBadge>();
    badge_->setUserInteractionEnabled(false);
    content->addSubview(badge_);
    makeConstraints(badge_, [&](ConstraintMaker& make) {
        make.height().equalTo(13);
        make.top().equalTo(imageView_).offset(-2);
        // Starts 5 points inside the icon's right edge, so the badge overlaps the corner.
        make.left().equalTo(imageView_->layoutRight()).offset(-5);
    });
}
