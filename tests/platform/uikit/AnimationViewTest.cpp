// The named entrance animation: "slideDown" comes from 300 points above
// over its duration after its delay; an unknown name shows the view in place.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "uikit/AnimationView.h"
#include "uikit/CALayer.h"

namespace {

TEST(AnimationViewTest, SlideDownMovesTheViewFromAboveIntoPlace) {
    auto view = New<AnimationView>(CGRect{0, 0, 100, 100});
    view->setAnimation(AnimationView::kSlideDown);
    view->setDuration(0.3);
    view->setDelay(0);
    view->animate();
    EXPECT_TRUE(view->transform().isIdentity());
    const auto animation = view->layer()->animationForKey("transform");
    ASSERT_TRUE(animation);
    view->stopAnimating();
    EXPECT_FALSE(view->layer()->animationForKey("transform"));
    view->setAnimation("unknown");
    view->animate();
    EXPECT_FALSE(view->layer()->animationForKey("transform"));
}

}  // namespace
