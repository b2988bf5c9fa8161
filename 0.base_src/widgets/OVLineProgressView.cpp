/*
 * Shows progress with two image views and turns the stored fraction into the indicator's width.
 * Setting the progress only stores it and asks for layout; layoutSubviews does the arithmetic, so
 * a resized view goes through the same path. Each image view is created on first use, so an image
 * can be set before or after setupLayout runs.
 */
#include "widgets/OVLineProgressView.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {
const UIEdgeInsets kCapInsets{5, 5, 5, 10};
}

OVLineProgressView::OVLineProgressView(const CGRect& frame) : OVView(frame) {}

void OVLineProgressView::didInit() {
    OVView::didInit();
    setupLayout();
}

Ref<UIImageView> OVLineProgressView::indicateImageView() {
    if (!indicateImageView_) indicateImageView_ = New<UIImageView>();
    return indicateImageView_;
}

Ref<UIImageView> OVLineProgressView::backgroudImageView() {
    if (!backgroudImageView_) backgroudImageView_ = New<UIImageView>();
    return backgroudImageView_;
}

void OVLineProgressView::setupLayout() {
    auto self = selfRef<UIView>();
    addSubview(backgroudImageView());
    // Added after the track so that it is drawn over it.
    addSubview(indicateImageView());
    makeConstraints(backgroudImageView(), [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    makeConstraints(indicateImageView(), [&](ConstraintMaker& make) {
        make.top().left().bottom().equalTo(self);
        // layoutSubviews later changes the constant of this constraint, so it has to exist from
        // the start.
        make.width().equalTo(0);
    });
}

void OVLineProgressView::layoutSubviews() {
    // The indicator's width is its constraint's constant, so that a later
    // layout pass of the constraints keeps it.
    const double width = bounds().width() * progress_;
    // In a view 200 wide, a progress of 0.25 gives a width of 50.
    auto indicator = indicateImageView();
    updateConstraints(indicator, [&](ConstraintMaker& make) { make.width().equalTo(width); });
    OVView::layoutSubviews();
    // Setting the frame as well gives the indicator its new width within this same pass.
    CGRect frame = indicator->frame();
    frame.size.width = width;
    indicator->setFrame(frame);
}

void OVLineProgressView::setProgress(double progress) {
    if (progress == progress_) return;
    progress_ = progress;
    setNeedsLayout();
}

void OVLineProgressView::setIndicateImage(const Ref<UIImage>& image) {
    indicateImageView()->setImage(image ? image->resizableImageWithCapInsets(kCapInsets) : nullptr);
}

void OVLineProgressView::setBackgroudImage(const Ref<UIImage>& image) {
    backgroudImageView()->setImage(image ? image->resizableImageWithCapInsets(kCapInsets) : nullptr);
}
