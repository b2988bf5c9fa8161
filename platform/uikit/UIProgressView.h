/*
 * Declares a bar view with a progress value, a style chosen at construction, and optional colours
 * and images for the filled part and the track.
 */
#pragma once
// A bar showing progress 0..1.
#include "uikit/UIView.h"

class UIImage;

enum class UIProgressViewStyle { Default, Bar };

class UIProgressView : public UIView {
public:
    // The frame starts with zero width and the style's height, so the width has to come from
    // layout or the owner.
    explicit UIProgressView(UIProgressViewStyle style = UIProgressViewStyle::Default);

    UIProgressViewStyle progressViewStyle() const { return style_; }
    float progress() const { return progress_; }
    // Clamped to 0..1 (NaN reads as 0).
    void setProgress(float progress) { setProgress(progress, false); }
    // The stored value changes at once even when animated; the flag only adds a recorded
    // "progress" animation.
    void setProgress(float progress, bool animated);
    const Ref<UIColor>& progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(Ref<UIColor> c) { progressTintColor_ = std::move(c); }
    const Ref<UIColor>& trackTintColor() const { return trackTintColor_; }
    void setTrackTintColor(Ref<UIColor> c) { trackTintColor_ = std::move(c); }
    const Ref<UIImage>& progressImage() const { return progressImage_; }
    void setProgressImage(Ref<UIImage> image) { progressImage_ = std::move(image); }
    const Ref<UIImage>& trackImage() const { return trackImage_; }
    void setTrackImage(Ref<UIImage> image) { trackImage_ = std::move(image); }

    // Height 2 (2.5 for the bar style); no natural width.
    CGSize intrinsicContentSize() const override;

private:
    UIProgressViewStyle style_;
    // Stays within 0..1, because setProgress is its only writer and clamps.
    float progress_ = 0;
    Ref<UIColor> progressTintColor_;
    Ref<UIColor> trackTintColor_;
    Ref<UIImage> progressImage_;
    Ref<UIImage> trackImage_;
};
