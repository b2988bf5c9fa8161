/*
 * Lays out one chooser row and swaps its check image with the selection. The parts are created
 * once in setupLayout and placed by constraints against the content view; the chooser fills in the
 * texts later.
 */
#include "userhome/create/OVTweetVisibilityCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVTweetVisibilityCell);

void OVTweetVisibilityCell::setupLayout() {
    auto content = contentView();
    imgView_ = New<UIImageView>();
    label_ = New<UILabel>();
    detailLabel_ = New<UILabel>();
    checkImgView_ = New<UIImageView>();
    // Added before any constraints are made, since those tie the parts to the content view and to
    // each other.
    for (const Ref<UIView>& part : {Ref<UIView>(imgView_), Ref<UIView>(label_), Ref<UIView>(detailLabel_),
                                    Ref<UIView>(checkImgView_)}) {
        content->addSubview(part);
    }
    makeConstraints(imgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(10);
        make.top().equalTo(content->layoutTop()).offset(7);
        make.bottom().equalTo(content->layoutBottom()).offset(-7);
        // Width follows height, which keeps the slot square: a content height of 44 leaves 44 - 14
        // = 30 each way.
        make.width().equalTo(imgView_->layoutHeight());
    });
    auto icon = imgView_;
    label_->setFont(UIFont::systemFontOfSize(14));
    label_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    makeConstraints(label_, [&](ConstraintMaker& make) {
        make.left().equalTo(icon->layoutRight()).offset(10);
        // The title ends 3 above the centre line and the description starts 3 below it, so the
        // pair stays centred with a gap of 6 at any row height.
        make.bottom().equalTo(content->layoutCenterY()).offset(-3);
        make.width().lessThanOrEqualTo(150);
    });
    detailLabel_->setFont(UIFont::systemFontOfSize(12));
    detailLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    makeConstraints(detailLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(icon->layoutRight()).offset(10);
        make.top().equalTo(content->layoutCenterY()).offset(3);
        make.width().lessThanOrEqualTo(150);
    });
    makeConstraints(checkImgView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{30, 30});
        make.centerY().equalTo(content);
        make.right().equalTo(content->layoutRight()).offset(-15);
    });
    checkImgView_->setImage(UIImage_Orvyn::ovImageNamed("CellNotSelected"));
}

// The mark follows each selection change, whether it comes from the table or from the chooser's
// direct call. The null check covers a call made before setupLayout has created the image view.
void OVTweetVisibilityCell::setSelected(bool selected, bool animated) {
    OVBaseCell::setSelected(selected, animated);
    if (checkImgView_) checkImgView_->setImage(UIImage_Orvyn::ovImageNamed(selected ? "CellRedSelected" : "CellNotSelected"));
}
