/*
 * Builds a cell from a picture and a name label, each created on first access. didInit() adds both
 * and then calls the virtual setupLayout(), so a subclass can change the placement alone.
 */
#include "gamedata/browser/pve/OVRaidCollectionViewCell.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

const Ref<UIImageView>& OVRaidCollectionViewCell::imgView() {
    if (!imgView_) imgView_ = New<UIImageView>();
    return imgView_;
}

const Ref<UILabel>& OVRaidCollectionViewCell::label() {
    if (!label_) {
        label_ = New<UILabel>();
        label_->setFont(UIFont::systemFontOfSize(12));
        label_->setTextAlignment(NSTextAlignment::Center);
        label_->setAdjustsFontSizeToFitWidth(true);
    }
    return label_;
}

void OVRaidCollectionViewCell::didInit() {
    UICollectionViewCell::didInit();
    contentView()->addSubview(imgView());
    contentView()->addSubview(label());
    // Must follow both addSubview calls, because the constraints tie the two views to the content
    // view and to each other.
    setupLayout();
}

void OVRaidCollectionViewCell::setupLayout() {
    const auto& content = contentView();
    auto name = label();
    makeConstraints(name, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(20);
    });
    makeConstraints(imgView(), [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(content);
        // The picture gets what the name leaves: 60 points in a cell 80 high.
        make.bottom().equalTo(name->layoutTop());
    });
}
