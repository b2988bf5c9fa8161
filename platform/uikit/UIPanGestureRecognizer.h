#pragma once
// Recognises a drag: Began once the touches moved 10 points from where they
// went down, Changed on every further move, Ended on lift (Failed when
// lifted before it began). Translation is measured from the touch-down point.
#include "uikit/UIGestureRecognizer.h"

class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    static constexpr CGFloat kHysteresis = 10;

    // The movement so far in a view's coordinate system (null: window).
    CGPoint translationInView(const UIView* view) const;
    CGPoint translationInView(const Ref<UIView>& view) const { return translationInView(view.get()); }
    // Makes the current translation read as `translation` in that view.
    void setTranslation(CGPoint translation, const UIView* view);
    void setTranslation(CGPoint translation, const Ref<UIView>& view) { setTranslation(translation, view.get()); }
    // Points per second over the last move, in a view's coordinate system.
    CGPoint velocityInView(const UIView* view) const;
    CGPoint velocityInView(const Ref<UIView>& view) const { return velocityInView(view.get()); }

    int minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(int n) { minTouches_ = std::max(1, n); }
    int maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(int n) { maxTouches_ = std::max(1, n); }

protected:
    void touchesBegan(double timestamp) override;
    void touchesMoved(double timestamp) override;
    void touchesEnded(double timestamp) override;
    void reset() override;

private:
    CGVector mapVector(CGVector v, const UIView* view) const;

    CGPoint origin_;  // window point the translation counts from
    CGPoint previous_;
    double previousTime_ = 0;
    double lastTime_ = 0;
    CGVector velocity_;
    int minTouches_ = 1;
    int maxTouches_ = 100;
};
