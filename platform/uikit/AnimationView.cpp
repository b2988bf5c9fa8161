/*
 * Plays the entrance through the view's transform alone, which both methods leave at the identity.
 */
#include "uikit/AnimationView.h"

#include "uikit/CALayer.h"

void AnimationView::animate() {
    if (animation_ != kSlideDown) {
        setTransform(CGAffineTransformIdentity);
        return;
    }
    // The starting offset is set without animation so that the jump upwards is not itself animated
    // when the caller is inside an animation block.
    UIView::performWithoutAnimation(
        [this] { setTransform(CGAffineTransform::makeTranslation(0, -kSlideDownDistance)); });
    UIView::animateWithDuration(duration_, delay_, UIViewAnimationOptions{},
                                [this] { setTransform(CGAffineTransformIdentity); }, nullptr);
}

void AnimationView::stopAnimating() {
    layer()->removeAllAnimations();
    setTransform(CGAffineTransformIdentity);
}
