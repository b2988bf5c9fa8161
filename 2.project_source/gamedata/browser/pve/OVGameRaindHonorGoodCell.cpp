/*
 * Lays out a grid cell with a picture above a strip of texts, and leaves pictures and wording to
 * whoever fills the cell through its getters. didInit creates the views, adds them, ties them
 * together with constraints and finally calls setAttr for colours, fonts and border.
 */
#include "gamedata/browser/pve/OVGameRaindHonorGoodCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVGameRaindHonorGoodCell::didInit() {
    UICollectionViewCell::didInit();
    const auto& content = contentView();
    imgView_ = New<UIImageView>();
    infoView_ = New<UIView>();
    nameLabel_ = New<UILabel>();
    infoLabel_ = New<UILabel>();
    priceLabel_ = New<UILabel>();
    priceImgView_ = New<UIImageView>();
    content->addSubview(imgView_);
    content->addSubview(infoView_);
    // The list names Ref<UIView> for each part because labels and image views need one common
    // element type. The parts must be in the strip before the constraints below, which relate them
    // to it and to each other.
    for (const Ref<UIView>& part : {Ref<UIView>(nameLabel_), Ref<UIView>(infoLabel_), Ref<UIView>(priceImgView_),
                                    Ref<UIView>(priceLabel_)}) {
        infoView_->addSubview(part);
    }
    makeConstraints(infoView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(30);
    });
    // The picture takes the height left above the strip: in a cell 130 points high it gets 130 -
    // 30 = 100.
    makeConstraints(imgView_, [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(content);
        make.bottom().equalTo(infoView_->layoutTop());
    });
    // The strip is split into two lines of 30 / 2 = 15 points, with the name on the upper one. The
    // right limit is an upper bound, so a short name keeps its own width and a long one stops 5
    // points before the edge.
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(infoView_);
        make.height().equalTo(infoView_).dividedBy(2);
        make.left().equalTo(infoView_).offset(5);
        make.right().lessThanOrEqualTo(infoView_->layoutRight()).offset(-5);
    });
    makeConstraints(infoLabel_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(infoView_);
        make.height().equalTo(infoView_).dividedBy(2);
        make.left().equalTo(infoView_).offset(5);
    });
    // The lower line is a chain: condition text, price picture, price, with 5 points between
    // neighbours. A longer condition text therefore pushes the price to the right. The picture has
    // no size constraint and takes the size of its image.
    makeConstraints(priceImgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(infoLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(priceLabel_);
    });
    makeConstraints(priceLabel_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(infoView_);
        make.height().equalTo(infoView_).dividedBy(2);
        make.left().equalTo(priceImgView_->layoutRight()).offset(5);
    });
    // Has to come last, since setAttr dereferences the views created above.
    setAttr();
}

// Sets looks and no content, so calling it again restores the standard colours and fonts without
// touching texts or pictures.
void OVGameRaindHonorGoodCell::setAttr() {
    infoView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    nameLabel_->setFont(UIFont::systemFontOfSize(12));
    infoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    infoLabel_->setFont(UIFont::systemFontOfSize(9));
    priceLabel_->setTextColor(UIColor_HexString::colorWithHexString("0xe77e11"));
    priceLabel_->setFont(UIFont::systemFontOfSize(9));
    // The hairline border has the colour of the strip, so the two read as one frame around the
    // picture.
    contentView()->layer()->setBorderWidth(0.5);
    contentView()->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xedeef0"));
}
