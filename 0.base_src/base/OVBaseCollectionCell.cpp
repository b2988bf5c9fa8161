/*
 * Places an icon and a label in the content view once the platform's set-up is done. The getters
 * create the views on demand, so a replacement set before setupLayout() is the one laid out.
 */
#include "base/OVBaseCollectionCell.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVBaseCollectionCell::didInit() {
    UICollectionViewCell::didInit();
    setupLayout();
}

void OVBaseCollectionCell::setupLayout() {
    const auto& content = contentView();
    const auto icon = baseImgView();
    const auto label = baseLabel();
    // Both views must be in the content view before constraints tie them together.
    content->addSubview(icon);
    content->addSubview(label);
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(kMargin);
        make.centerY().equalTo(content->layoutCenterY());
        make.width().height().equalTo(kIconSize);
    });
    makeConstraints(label, [&](ConstraintMaker& make) {
        // The text starts 10 + 36 + 10 = 56 from the left edge.
        make.left().equalTo(icon->layoutRight()).offset(kMargin);
        make.centerY().equalTo(content->layoutCenterY());
        make.right().equalTo(content->layoutRight()).offset(-kMargin);
    });
}

const Ref<UIImageView>& OVBaseCollectionCell::baseImgView() {
    if (!baseImgView_) baseImgView_ = New<UIImageView>();
    return baseImgView_;
}

const Ref<UILabel>& OVBaseCollectionCell::baseLabel() {
    if (!baseLabel_) baseLabel_ = New<UILabel>();
    return baseLabel_;
}
