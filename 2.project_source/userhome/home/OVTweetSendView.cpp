/*
 * Builds the bar by hand: a white field holding the prompt label, a compose icon to its right, and
 * a line along the top edge. All the work happens once, in didInit, which creates the views, adds
 * them and then ties them together with constraints. The layout runs from right to left, since the
 * icon is pinned to the bar's edge and the field takes whatever width remains.
 */
#include "userhome/home/OVTweetSendView.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVTweetSendView::didInit() {
    OVView::didInit();
    contentView_ = New<UIView>();
    labe_ = New<UILabel>();
    sendIcon_ = New<UIImageView>();
    addSubview(contentView_);
    contentView_->addSubview(labe_);
    addSubview(sendIcon_);

    auto self = selfRef<UIView>();
    makeConstraints(sendIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{35, 35});
        make.centerY().equalTo(self);
        make.right().equalTo(self->layoutRight()).offset(-15);
    });
    sendIcon_->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("navigationbar_compose"),
                                                              UIColor_HexString::colorWithHexString("0x333333")));

    // The field has no width of its own, so it stretches with the bar. In a bar 375 wide the icon
    // spans 325 to 360, and the field runs from 20 to 310.
    makeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(20);
        make.height().equalTo(32);
        make.centerY().equalTo(self);
        make.right().equalTo(sendIcon_->layoutLeft()).offset(-15);
    });
    contentView_->setBackgroundColor(UIColor::whiteColor());
    contentView_->layer()->setCornerRadius(3);

    auto field = contentView_;
    // The label fills the field's height, and its 15 point insets keep the prompt off the rounded
    // edges.
    makeConstraints(labe_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(field);
        make.left().equalTo(field->layoutLeft()).offset(15);
        make.right().equalTo(field->layoutRight()).offset(-15);
    });
    labe_->setText(NSBundle_Orvyn::ovLocalizedString("tip_saysome"));
    labe_->setFont(UIFont::systemFontOfSize(14));
    labe_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));

    // Added last so that it lies above the field and the icon.
    auto hairline = New<UIView>();
    hairline->setBackgroundColor(UIColor_HexString::colorWithHexString("0xafb7bf"));
    addSubview(hairline);
    makeConstraints(hairline, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(self);
        make.height().equalTo(1);
    });
}
