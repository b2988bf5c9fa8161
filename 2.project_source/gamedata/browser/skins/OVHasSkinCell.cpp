/*
 * Builds a skin card from two image layers and a name line below them. The picture and the label
 * are made on first use, and didInit asks for both, so they are in place once it has run.
 */
#include "gamedata/browser/skins/OVHasSkinCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVHasSkinCell::didInit() {
    UICollectionViewCell::didInit();
    const auto& content = contentView();
    auto back = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_skin_back"));
    auto picture = imageView();
    auto name = label();
    // Subviews added later lie on top, so the back must go in before the picture.
    content->addSubview(back);
    content->addSubview(picture);
    content->addSubview(name);
    makeConstraints(name, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(25);
    });
    // Both layers end where the name begins: in a cell 120 points high they get the upper 95.
    for (const auto& layer : {back, picture}) {
        makeConstraints(layer, [&](ConstraintMaker& make) {
            make.top().left().right().equalTo(content);
            make.bottom().equalTo(name->layoutTop());
        });
    }
}

const Ref<UIImageView>& OVHasSkinCell::imageView() {
    if (!imageView_) {
        imageView_ = New<UIImageView>();
        // Aspect fill lets the picture outgrow its frame, so the overflow has to be clipped.
        imageView_->setClipsToBounds(true);
        imageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    }
    return imageView_;
}

const Ref<UILabel>& OVHasSkinCell::label() {
    if (!label_) {
        label_ = New<UILabel>();
        label_->setFont(UIFont::systemFontOfSize(12));
        label_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
        label_->setTextAlignment(NSTextAlignment::Center);
        label_->setAdjustsFontSizeToFitWidth(true);
    }
    return label_;
}
