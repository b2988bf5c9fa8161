/*
 * Draws a percentage bar as a stack of stroked segments, one for each change of value, instead of
 * resizing a single shape. Growth adds a segment in the foreground colour, and shrinking paints
 * over the old bar in the background colour. drawnLayers_ remembers the segments so that they can
 * be removed together.
 */
#include "widgets/OVPercentView.h"

#include "core/DispatchQueue.h"
#include "uikit/CABasicAnimation.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"

OVPercentView::OVPercentView(const CGRect& frame) : OVView(frame) {}

void OVPercentView::didInit() {
    OVView::didInit();
    layer()->setCornerRadius(3);
    setClipsToBounds(true);
    setBackgroundColor(UIColor::whiteColor());
    setPercentage(0);
}

void OVPercentView::setPercentage(double percentage, bool animated) {
    // Stored before drawing, because progressBarTo reads it; it also stays in force for later
    // calls without the flag.
    animated_ = animated;
    setPercentage(percentage);
}

void OVPercentView::setPercentage(double percentage) {
    if (percentage == percentage_) return;
    if (percentage > 100) percentage = 100;
    if (percentage <= 0) percentage = 10;
    progressBarTo(percentage_, percentage);
    percentage_ = percentage;
}

void OVPercentView::progressBarTo(double from, double to) {
    const CGFloat w = bounds().width();
    const CGFloat h = bounds().height();
    const bool shrinking = from > to;
    auto path = UIBezierPath::bezierPath();
    // The line runs at half height and is as thick as the view, so it fills it. In a width of 200,
    // going from 20 to 60 draws from 39 to 120, and going from 60 to 20 draws from 125 to 40; the
    // extra 1 or 5 points overlap the previous end.
    path->moveToPoint(CGPoint{static_cast<CGFloat>(w * from / 100 + (shrinking ? 5 : -1)), h / 2});
    path->addLineToPoint(CGPoint{static_cast<CGFloat>(w * to / 100), h / 2});
    auto stroke = CAShapeLayer::layer();
    stroke->setPath(path);
    stroke->setLineWidth(h);
    stroke->setFillColor(nullptr);
    stroke->setStrokeColor(shrinking ? backgroundColor() : foregroundColor_);
    layer()->addSublayer(stroke);
    drawnLayers_.push_back(stroke);
    if (animated_) {
        auto animation = CABasicAnimation::animationWithKeyPath("strokeEnd");
        animation->setFromValue(CAValue(0.0));
        animation->setToValue(CAValue(1.0));
        animation->setDuration(animationDuration_);
        animation->setTimingFunction("easeInEaseOut");
        stroke->addAnimation(animation, kStrokeAnimationKey);
    }
}

void OVPercentView::removeDrawnLayers() {
    for (const auto& drawn : drawnLayers_) drawn->removeFromSuperlayer();
    drawnLayers_.clear();
}

void OVPercentView::setForegroundColor(const Ref<UIColor>& color) {
    foregroundColor_ = color;
    const double previous = percentage_;
    removeDrawnLayers();
    setPercentage(0, false);
    setPercentage(previous, false);
}

void OVPercentView::reset() {
    setPercentage(0);
    Weak<OVPercentView> weak = weakSelf<OVPercentView>();
    // The delay equals the animation's duration, so the segments stay until the closing stroke has
    // played.
    DispatchQueue::main()->after(animationDuration_, [weak] {
        if (auto view = weak.lock()) view->removeDrawnLayers();
    });
}
