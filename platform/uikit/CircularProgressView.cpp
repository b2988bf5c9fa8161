/*
 * Draws progress as two stroked rings on one shared circular path, the track below and the
 * progress above. A new progress value only moves the upper ring's stroke end, while a layout pass
 * rebuilds the path for the current bounds.
 */
#include "uikit/CircularProgressView.h"

#include <algorithm>
#include <numbers>

#include "uikit/CALayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"

CircularProgressView::CircularProgressView(const CGRect& frame, Ref<UIColor> trackColor, Ref<UIColor> progressColor)
    : UIView(frame), trackColor_(std::move(trackColor)), progressColor_(std::move(progressColor)) {}

void CircularProgressView::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::clearColor());
    trackLayer_ = CAShapeLayer::layer();
    progressLayer_ = CAShapeLayer::layer();
    for (const auto& ring : {trackLayer_, progressLayer_}) {
        ring->setFillColor(nullptr);
        ring->setLineWidth(kLineWidth);
        layer()->addSublayer(ring);
    }
    trackLayer_->setStrokeColor(trackColor_);
    progressLayer_->setStrokeColor(progressColor_);
    progressLayer_->setStrokeEnd(0);
    layoutSubviews();
}

void CircularProgressView::setProgress(double progress) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    // The path is one full turn from the top, so 0.25 ends the stroke at three o'clock. The layer
    // is created in didInit, which has to run first.
    progressLayer_->setStrokeEnd(static_cast<CGFloat>(progress_));
}

void CircularProgressView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    // The stroke is centred on the path, so half its width comes off: 40 by 40 gives 20 - 1.5 =
    // 18.5. A tiny view gets 0 instead of a negative radius.
    const CGFloat radius = std::max<CGFloat>(0, std::min(b.width(), b.height()) / 2 - kLineWidth / 2);
    const CGPoint center{b.width() / 2, b.height() / 2};
    const auto top = static_cast<CGFloat>(-std::numbers::pi / 2);
    const auto path = UIBezierPath::bezierPathWithArcCenter(center, radius, top,
                                                            top + static_cast<CGFloat>(2 * std::numbers::pi), true);
    for (const auto& ring : {trackLayer_, progressLayer_}) {
        ring->setFrame(b);
        ring->setPath(path);
    }
}
