#include "uikit/UIImageView.h"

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
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

void UIImageView::startAnimating() {
    if (animationImages_.empty()) return;
    stopAnimating();
    animating_ = true;
    if (animationRepeatCount_ > 0) {
        double duration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
        Weak<UIImageView> weak = selfRef<UIImageView>();
        stopTask_ = RunLoop::main().postAfter(duration * animationRepeatCount_, [weak] {
            if (auto view = weak.lock()) {
                view->stopTask_ = 0;
                view->animating_ = false;
            }
        });
    }
}

void UIImageView::stopAnimating() {
    if (stopTask_) RunLoop::main().cancel(stopTask_);
    stopTask_ = 0;
    animating_ = false;
}

CGSize UIImageView::intrinsicContentSize() const {
    auto image = displayedImage();
    if (!image) return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    return image->size();
}

CGSize UIImageView::sizeThatFits(CGSize /*size*/) const {
    auto image = displayedImage();
    return image ? image->size() : CGSize{0, 0};
}
