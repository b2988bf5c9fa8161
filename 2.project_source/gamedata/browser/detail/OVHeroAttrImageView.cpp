/*
 * Draws the ring as two stacked pictures, the plain one below and the tinted sector above. The
 * setters for picture, colour and angle only drop the cached sector and ask for layout;
 * layoutSubviews redraws it when it is gone. Several changes before one layout pass therefore cost
 * a single drawing. The subviews come from didInit, so the setters for picture and caption need it
 * to have run.
 */
#include "gamedata/browser/detail/OVHeroAttrImageView.h"

#include <algorithm>

#include "6_util/UIImage+OVTinted.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVHeroAttrImageView::OVHeroAttrImageView(Ref<UIImage> image, Ref<UIColor> tint, double sweep, std::string attrText)
    : sourceImg_(std::move(image)), tintColor_(std::move(tint)), attrText_(std::move(attrText)),
      initialSweep_(sweep) {}

void OVHeroAttrImageView::didInit() {
    OVView::didInit();
    if (!tintColor_) tintColor_ = UIColor::clearColor();
    setupLayout();
    // Angles are stored as the sector's end, measured from 3 o'clock, hence the quarter turn taken
    // off. A sweep of 0 ends at 12 o'clock.
    angle_ = initialSweep_ - kHalfPi;
    sourceImageView_->setImage(sourceImg_);
    label_->setText(attrText_);
}

void OVHeroAttrImageView::setupLayout() {
    auto self = selfRef<UIView>();
    sourceImageView_ = New<UIImageView>();
    imageView_ = New<UIImageView>();
    label_ = New<UILabel>();
    label_->setFont(UIFont::systemFontOfSize(12));
    label_->setTextAlignment(NSTextAlignment::Center);
    dataLabel_ = New<UILabel>();
    dataLabel_->setTextAlignment(NSTextAlignment::Center);
    addSubview(sourceImageView_);
    addSubview(imageView_);
    addSubview(label_);
    addSubview(dataLabel_);
    for (const auto& picture : {sourceImageView_, imageView_}) {
        makeConstraints(picture, [&](ConstraintMaker& make) {
            make.left().right().top().equalTo(self);
            make.bottom().equalTo(label_->layoutTop());
        });
    }
    makeConstraints(label_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(25);
    });
    makeConstraints(dataLabel_, [&](ConstraintMaker& make) { make.center().equalTo(imageView_); });
}

void OVHeroAttrImageView::setSourceImg(const Ref<UIImage>& image) {
    sourceImg_ = image;
    overlapImg_ = nullptr;
    sourceImageView_->setImage(image);
    setNeedsLayout();
}

void OVHeroAttrImageView::setTintColor(const Ref<UIColor>& color) {
    tintColor_ = color;
    overlapImg_ = nullptr;
    setNeedsLayout();
}

void OVHeroAttrImageView::setAttrText(const std::string& text) {
    attrText_ = text;
    label_->setText(text);
}

void OVHeroAttrImageView::setProgress(double progress) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    // Progress 0.25 gives a sweep of π/2 and a stored angle of 0, which is 3 o'clock; 1.7 is
    // clamped to 1, a full turn.
    setAngle(progress_ * kTwoPi);
}

void OVHeroAttrImageView::setAngle(double sweep) {
    const double end = sweep - kHalfPi;
    // Compared after the shift, as angle_ holds the shifted value; an unchanged angle keeps the
    // cached sector and costs no layout.
    if (end == angle_) return;
    angle_ = end;
    overlapImg_ = nullptr;
    setNeedsLayout();
}

void OVHeroAttrImageView::layoutSubviews() {
    OVView::layoutSubviews();
    // Without a source picture there is nothing to cut, so the sector stays null and no drawing is
    // counted.
    if (!overlapImg_ && sourceImg_) {
        auto sector = UIImage_OVTinted::cutImageForCircleArc(sourceImg_, angle_);
        overlapImg_ = UIImage_OVTinted::tintedImageWithColor(sector, tintColor_);
        ++overlapDrawCount_;
        imageView_->setImage(overlapImg_);
    }
    label_->setText(attrText_);
}
