/*
 * Builds one hero tile: a rounded picture above a centred name, with a badge laid over the
 * picture. The picture and the name get plain frames at each layout, while the badge and its text
 * are held by constraints inside the picture, so they follow its size.
 */
#include "gamedata/browser/free/OVHeroGridView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVHeroGridView::didInit() {
    UIView::didInit();
    imageView_ = New<UIImageView>();
    imageView_->layer()->setCornerRadius(5);
    imageView_->setClipsToBounds(true);
    label_ = New<UILabel>();
    label_->setBackgroundColor(UIColor::clearColor());
    label_->setFont(UIFont::systemFontOfSize(12));
    label_->setTextAlignment(NSTextAlignment::Center);
    label_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    vipImgView_ = New<UIImageView>();
    vipLabel_ = New<UILabel>();
    vipLabel_->setBackgroundColor(UIColor::clearColor());
    vipLabel_->setFont(UIFont::systemFontOfSize(7));
    vipLabel_->setTextAlignment(NSTextAlignment::Center);
    vipLabel_->setTextColor(UIColor::blackColor());
    vipLabel_->setAdjustsFontSizeToFitWidth(true);
    addSubview(imageView_);
    addSubview(label_);
    imageView_->addSubview(vipImgView_);
    vipImgView_->addSubview(vipLabel_);
    makeConstraints(vipImgView_, [&](ConstraintMaker& make) {
        make.right().bottom().equalTo(imageView_);
        make.height().equalTo(16);
    });
    // The badge's width isn't fixed by itself: these insets make it the text's width plus 25, with
    // 20 kept free on the left.
    makeConstraints(vipLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(vipImgView_);
        make.left().equalTo(vipImgView_->layoutLeft()).offset(20);
        make.right().equalTo(vipImgView_->layoutRight()).offset(-5);
    });
}

void OVHeroGridView::layoutSubviews() {
    // The name always takes the bottom 22 points: a tile 100 high leaves 78 for the picture.
    const double w = bounds().width(), h = bounds().height();
    imageView_->setFrame(CGRect{0, 0, w, h - 22});
    label_->setFrame(CGRect{0, h - 22, w, 22});
    UIView::layoutSubviews();
}
