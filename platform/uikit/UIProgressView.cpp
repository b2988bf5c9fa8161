/*
 * Keeps a clamped progress value and reports a fixed height for the style.
 */
#include "uikit/UIProgressView.h"

#include <cmath>

UIProgressView::UIProgressView(UIProgressViewStyle style)
    : UIView(CGRect(0, 0, 0, style == UIProgressViewStyle::Bar ? 2.5 : 2)), style_(style) {}

void UIProgressView::setProgress(float progress, bool animated) {
    // NaN is tested first because clamp's comparisons would let it through.
    float clamped = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // Recorded before progress_ is overwritten, since the animation starts from the old value.
    if (animated) {
        recordAnimation("progress", double(progress_), double(clamped));
    }
    progress_ = clamped;
    setNeedsDisplay();
}

CGSize UIProgressView::intrinsicContentSize() const {
    return {UIViewNoIntrinsicMetric, style_ == UIProgressViewStyle::Bar ? 2.5 : 2.0};
}
