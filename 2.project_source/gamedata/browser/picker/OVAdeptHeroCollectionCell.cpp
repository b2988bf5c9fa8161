/*
 * Builds a slot from an icon with a black border and a small delete button, and forwards a tap on
 * that button to the block held in deleteImageClick_. The button starts hidden; whoever fills the
 * slot shows it and sets the block again at each reuse, because a recycled cell keeps its old one.
 */
#include "gamedata/browser/picker/OVAdeptHeroCollectionCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

void OVAdeptHeroCollectionCell::didInit() {
    UICollectionViewCell::didInit();
    const auto& content = contentView();
    iconView_ = New<UIImageView>();
    iconView_->layer()->setBorderWidth(2);
    iconView_->layer()->setBorderColor(UIColor::blackColor());
    cancelButton_ = New<UIButton>();
    cancelButton_->setImage(UIImage_Orvyn::ovImageNamed("post_image_delete"), UIControlStateNormal);
    cancelButton_->setHidden(true);
    Weak<OVAdeptHeroCollectionCell> weakSelf = selfRef<OVAdeptHeroCollectionCell>();
    cancelButton_->addTarget(weakSelf.lock(), [weakSelf](UIControl&, UIEvent*) {
        if (auto cell = weakSelf.lock()) cell->deleteImageClick();
    }, UIControlEventTouchUpInside);
    content->addSubview(iconView_);
    content->addSubview(cancelButton_);
    makeConstraints(iconView_, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
    makeConstraints(cancelButton_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{16, 16});
        // The 16-point button starts 10 points inside the icon's right edge and 3 above its top,
        // so it sticks out 6 points to the right.
        make.top().equalTo(iconView_->layoutTop()).offset(-3);
        make.left().equalTo(iconView_->layoutRight()).offset(-10);
    });
}

void OVAdeptHeroCollectionCell::deleteImageClick() {
    if (deleteImageClick_) deleteImageClick_();
}
