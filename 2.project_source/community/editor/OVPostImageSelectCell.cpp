/*
 * Lays out a picture with a delete badge and passes a tap on the badge to the block its owner has
 * set. The cell knows neither its row nor its picture's place in a list; it hands over itself and
 * the owner looks up the row.
 */
#include "community/editor/OVPostImageSelectCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

namespace {
constexpr CGFloat kImageTileBadgeSize = 24;
constexpr CGFloat kImageTileBadgeInset = 12;
}  // namespace

OVPostImageSelectCell::OVPostImageSelectCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void OVPostImageSelectCell::didInit() {
    UICollectionViewCell::didInit();
    setBackgroundColor(UIColor::clearColor());
    backImageView_ = New<UIImageView>(CGRect());
    backImageView_->setClipsToBounds(true);
    contentView()->addSubview(backImageView_);
    deleteButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    deleteButton_->setImage(UIImage_Orvyn::ovImageNamed("post_image_delete"), UIControlStateNormal);
    deleteButton_->setAccessibilityLabel("删除图片");
    // The cell owns the button, so a strong reference in the handler would keep both alive for
    // good.
    Weak<OVPostImageSelectCell> weak = weakSelf<OVPostImageSelectCell>();
    deleteButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->deleteClick();
    }, UIControlEventTouchUpInside);
    contentView()->addSubview(deleteButton_);
}

void OVPostImageSelectCell::deleteClick() {
    if (deleteImageCell_) deleteImageCell_(selfRef<OVPostImageSelectCell>());
}

void OVPostImageSelectCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // The inset is half the badge size, which centres the badge on the picture's top-right corner:
    // in a 90 by 130 tile the picture is 78 by 118 at (0, 12), and the badge covers x 66 to 90 and
    // y 0 to 24, around (78, 12).
    backImageView_->setFrame(CGRect{0, kImageTileBadgeInset, b.size.width - kImageTileBadgeInset,
                                    b.size.height - kImageTileBadgeInset});
    deleteButton_->setFrame(CGRect{b.size.width - kImageTileBadgeSize, 0, kImageTileBadgeSize, kImageTileBadgeSize});
}
