#pragma once
// Shows an image (or, while animating, a sequence of images).
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "uikit/UIView.h"

class UIImage;

class UIImageView : public UIView {
public:
    explicit UIImageView(const CGRect& frame = CGRect());
    // Frame = the image's size at the origin.
    explicit UIImageView(const Ref<UIImage>& image);
    ~UIImageView() override;

    const Ref<UIImage>& image() const { return image_; }
    void setImage(const Ref<UIImage>& image);
    const Ref<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const Ref<UIImage>& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on) { highlighted_ = on; }
    // The image shown now: while animating, the animation image due at this
    // moment of the run loop's clock; else the highlighted image when
    // highlighted and set, else the image.
    Ref<UIImage> displayedImage() const;
    // The name of an image the bundles lack: while the view shows no image
    // the renderer draws a labelled grey placeholder in its place. Empty: none.
    const std::string& missingImageName() const { return missingImageName_; }
    void setMissingImageName(std::string name) { missingImageName_ = std::move(name); }

    const std::vector<Ref<UIImage>>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<Ref<UIImage>> images) { animationImages_ = std::move(images); }
    // 0 means 1/30 s per image.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    // 0 repeats forever.
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    // Does nothing without animation images. The images take equal turns of
    // the duration from this moment of the run loop's clock; with a repeat
    // count it stops by itself after duration × count.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // The image's size; UIViewNoIntrinsicMetric on both axes without one.
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;

private:
    Ref<UIImage> image_;
    Ref<UIImage> highlightedImage_;
    std::string missingImageName_;
    bool highlighted_ = false;
    std::vector<Ref<UIImage>> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    double animationStart_ = 0;
    RunLoop::TaskId stopTask_ = 0;
};
