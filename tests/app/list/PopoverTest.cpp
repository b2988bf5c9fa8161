// The drop-down popover: presented at its frame over a cover, unfolding and
// folding on the virtual clock, closed by a tap on the cover.
#include <gtest/gtest.h>

#include "app/list/ListTestSupport.h"
#include "list/popover/OVPopoverAnimationDelegate.h"
#include "list/popover/OVPopoverPresentationController.h"
#include "list/popover/OVPopoverVC.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UITestDriver.h"

namespace {

// Presents a popover with a custom transition and checks it at the start, during and after its
// animations. The presenter sits in a real window, the animation delegate supplies the frame and
// reports each opening and closing into a list of flags, and the presentation controller adds the
// cover. Touches go through the driver, whose waits also move the virtual clock on.
class PopoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = New<UIViewController>();
        presenter->view()->setBackgroundColor(UIColor::whiteColor());
        window = showListInWindow(presenter);
        animator = New<OVPopoverAnimationDelegate>();
        animator->setPresentedFrame(kFrame);
        animator->setFinishCallBack([this](bool presenting) { calls.push_back(presenting); });
        popover = New<OVPopoverVC>();
        popover->setDataArray({New<ListTestRow>(0), New<ListTestRow>(1), New<ListTestRow>(2)});
        popover->setModalPresentationStyle(UIModalPresentationStyle::Custom);
        // The custom style and this delegate are both set before presenting, since UIKit consults
        // the delegate for a custom presentation.
        popover->setTransitioningDelegate(animator);
    }
    void present() {
        presenter->presentViewController(popover, true);
        // The unfolding lasts 0.5 s, so this wait ends after it and the popover counts as visible.
        driver.wait(0.55);
    }
    Ref<OVPopoverPresentationController> presentation() const {
        return std::dynamic_pointer_cast<OVPopoverPresentationController>(popover->presentationController());
    }

    const CGRect kFrame{100, 64, 200, 150};
    Ref<UIViewController> presenter;
    Ref<UIWindow> window;
    Ref<OVPopoverAnimationDelegate> animator;
    Ref<OVPopoverVC> popover;
    std::vector<bool> calls;
    UITestDriver driver;
};

TEST_F(PopoverTest, PresentsAtItsFrameUnfoldingFromTheTopEdge) {
    presenter->presentViewController(popover, true);
    EXPECT_TRUE(animator->isPresented());
    EXPECT_EQ(calls, std::vector<bool>{true});
    auto view = popover->view();
    // With the anchor in the middle of the top edge, a vertical scale keeps that edge still and
    // the view grows downwards.
    EXPECT_EQ(view->layer()->anchorPoint(), (CGPoint{0.5, 0}));
    auto unfold = view->layer()->animationForKey("transform");
    ASSERT_TRUE(unfold);
    EXPECT_EQ(unfold->duration(), 0.5);
    EXPECT_FALSE(popover->isVisible());
    driver.wait(0.55);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(view->frame(), kFrame);
    ASSERT_TRUE(presentation());
    EXPECT_EQ(presentation()->presenterFram(), kFrame);
    EXPECT_EQ(presentation()->coverView()->frame(), window->bounds());
    EXPECT_TRUE(colorsEqual(popover->tableView()->backgroundColor(), UIColor::yellowColor()));
    EXPECT_EQ(popover->tableView()->visibleCells().size(), 3u);
    EXPECT_FALSE(writeViewShot(window, "popover").empty());
}

TEST_F(PopoverTest, ATapOnTheCoverClosesItADragDoesNot) {
    present();
    // Both ends lie outside the popover, which covers x 100 to 300 and y 64 to 214, so the whole
    // drag is on the cover.
    ASSERT_TRUE(driver.swipe({20, 400}, {60, 500}));
    driver.wait(0.6);
    EXPECT_EQ(presenter->presentedViewController(), popover) << "a drag inside the cover leaves it open";
    EXPECT_EQ(calls, std::vector<bool>{true});

    ASSERT_TRUE(driver.tapPoint({20, 400}));
    EXPECT_FALSE(animator->isPresented());
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    auto fold = popover->view()->layer()->animationForKey("transform");
    ASSERT_TRUE(fold);
    // The view has its final transform as soon as the fold begins; the animation only shows the
    // way there. The height factor is tiny but not zero, which keeps the transform invertible.
    EXPECT_EQ(popover->view()->transform(), CGAffineTransform::makeScale(1, 0.0001));
    driver.wait(0.55);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(popover->view()->superview(), nullptr);
}

TEST_F(PopoverTest, ATapOnThePopoverItselfKeepsItOpen) {
    present();
    // Inside the popover's frame, so the touch must not count as one on the cover behind it.
    ASSERT_TRUE(driver.tapPoint({200, 100}));
    driver.wait(0.6);
    EXPECT_EQ(presenter->presentedViewController(), popover);
}

TEST_F(PopoverTest, KeepsItsFrameOnEveryLayoutOfTheContainer) {
    present();
    // A deliberately wrong frame: the check passes only if the container's layout puts the
    // presented frame back, while the cover follows the new window size.
    popover->view()->setFrame({0, 0, 10, 10});
    window->setFrame({0, 0, 667, 375});  // turned to landscape
    window->layoutIfNeeded();
    EXPECT_EQ(popover->view()->frame(), kFrame);
    EXPECT_EQ(presentation()->coverView()->frame(), (CGRect{0, 0, 667, 375}));
}

}  // namespace
