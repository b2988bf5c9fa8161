/*
 * Chooses the image a view shows and measures the view by it. No timer steps the animation:
 * displayedImage works out the due image from the run loop's clock when asked, and startAnimating
 * schedules only the task that ends a limited run. stopTask_ is nonzero while that task is
 * pending.
 */
#include "uikit/UIImageView.h"

#include <algorithm>
#include <cmath>

#include "uikit/UIImage.h"

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(const Ref<UIImage>& image)
    : UIView(image ? CGRect(CGPoint{}, image->size()) : CGRect()), image_(image) {
    setUserInteractionEnabled(false);
}

UIImageView::~UIImageView() {
    if (stopTask_) RunLoop::main().cancel(stopTask_);
}

void UIImageView::setImage(const Ref<UIImage>& image) {
    if (image_ == image) return;
    image_ = image;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(const Ref<UIImage>& image) {
    highlightedImage_ = image;
    setNeedsDisplay();
}

Ref<UIImage> UIImageView::displayedImage() const {
    if (animating_ && !animationImages_.empty()) {
        const double count = static_cast<double>(animationImages_.size());
        const double duration = animationDuration_ > 0 ? animationDuration_ : count / 30.0;
        // The clamp keeps the index from going negative if the clock reads earlier than the start.
        const double elapsed = std::max(0.0, RunLoop::main().now() - animationStart_);
        // The clock counts seconds since the epoch, so its sums carry rounding of
        // about a microsecond: the allowance puts a turn's exact end in the next turn.
        const double turn = std::floor(elapsed / (duration / count) + 1e-4);
        // Three images with duration 0 take 3 / 30 = 0.1 s in all: 0.05 s in, turn 1 shows image
        // 1; at 0.1 s, turn 3 wraps to image 0.
        return animationImages_[static_cast<std::size_t>(std::fmod(turn, count))];
    }
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

void UIImageView::startAnimating() {
    if (animationImages_.empty()) return;
    // Cancels the stop task of an earlier run, which would otherwise end this one too soon.
    stopAnimating();
    animating_ = true;
    animationStart_ = RunLoop::main().now();
    setNeedsDisplay();
    if (animationRepeatCount_ > 0) {
        // Fixed at the start: three images at the default pace, repeated twice, stop after 0.2 s.
        double duration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
        Weak<UIImageView> weak = selfRef<UIImageView>();
        stopTask_ = RunLoop::main().postAfter(duration * animationRepeatCount_, [weak] {
            if (auto view = weak.lock()) {
                view->stopTask_ = 0;
                view->animating_ = false;
                view->setNeedsDisplay();
            }
        });
    }
}

void UIImageView::stopAnimating() {
    if (stopTask_) RunLoop::main().cancel(stopTask_);
    stopTask_ = 0;
    if (animating_) setNeedsDisplay();
    animating_ = false;
}

CGSize UIImageView::intrinsicContentSize() const {
    // Measures what is shown now, so a highlighted or animation image can change the size.
    auto image = displayedImage();
    if (!image) return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    return image->size();
}

CGSize UIImageView::sizeThatFits(CGSize /*size*/) const {
    auto image = displayedImage();
    return image ? image->size() : CGSize{0, 0};
}
