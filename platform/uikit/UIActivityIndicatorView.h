/*
 * Declares a spinner view whose style fixes its colour and natural size, and whose visibility
 * follows start and stop calls.
 */
#pragma once
// A spinner. Hidden while stopped when hidesWhenStopped (the default).
#include "uikit/UIView.h"

// The size depends only on whether the style is WhiteLarge or Large; the other three are small.
enum class UIActivityIndicatorViewStyle { WhiteLarge, White, Gray, Medium, Large };

class UIActivityIndicatorView : public UIView {
public:
    explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::White);

    UIActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style);
    const Ref<UIColor>& color() const { return color_; }
    // Lasts until the next style change, which picks the colour again.
    void setColor(Ref<UIColor> color) { color_ = std::move(color); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // 37 × 37 for the large styles, else 20 × 20.
    CGSize intrinsicContentSize() const override;
    // The offered size is ignored, since the spinner does not stretch or shrink to fit.
    CGSize sizeThatFits(CGSize) const override { return intrinsicContentSize(); }

protected:
    void didInit() override;

private:
    UIActivityIndicatorViewStyle style_;
    // Filled in didInit from the style, not in the constructor.
    Ref<UIColor> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};
