// The level-up popup on the virtual clock: its size and place, its window
// above the status bar, frames played once, the window gone as the frames
// end, and touches passing through to the app below.
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "userhome/host/OVUpAnimateView.h"

namespace {

std::size_t visibleWindowCount() {
    std::size_t count = 0;
    for (const auto& w : UIApplication::sharedApplication()->windows()) count += w->isHidden() ? 0 : 1;
    return count;
}

TEST(UpAnimateViewTest, SizedAndCentredWhateverFrameIsPassed) {
    Weak<OVUpAnimateView> weak;
    {
        auto popup = New<OVUpAnimateView>(CGRect{7, 9, 500, 20});
        EXPECT_EQ(popup->bounds().size, (CGSize{190, 150}));
        popup->show();
        weak = popup;
        auto window = popup->alertWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowLevel(), UIWindowLevelStatusBar + 1);
        EXPECT_FALSE(window->isHidden());
        EXPECT_FALSE(window->isKeyWindow());
        EXPECT_EQ(popup->center(), UIScreen::mainScreen()->bounds().center());
        EXPECT_EQ(popup->contentView()->bounds().size, (CGSize{190, 150}));
    }
    // Nobody keeps it, yet it stays until its frames are done.
    EXPECT_TRUE(weak.lock());
    RunLoop::main().advance(OVUpAnimateView::kAnimationDuration);
    EXPECT_FALSE(weak.lock());
}

TEST(UpAnimateViewTest, FramesPlayOnceInOrderAndTheWindowLeavesWithTheLast) {
    auto popup = New<OVUpAnimateView>();
    auto content = popup->createContentView();
    ASSERT_EQ(content->animationImages().size(), 19u);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(content->animationImages()[i]->name(), "OrvynFrameworks.bundle/up_" + std::to_string(i));
    EXPECT_DOUBLE_EQ(content->animationDuration(), 1.5);
    EXPECT_EQ(content->animationRepeatCount(), 1);

    const std::size_t before = visibleWindowCount();
    Weak<OVUpAnimateView> weak = popup;
    Weak<UIWindow> window;
    popup->show();
    window = popup->alertWindow();
    popup.reset();
    EXPECT_EQ(visibleWindowCount(), before + 1);

    RunLoop::main().advance(0.1);
    auto shown = weak.lock();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->contentView()->displayedImage());
    EXPECT_EQ(shown->contentView()->displayedImage()->name(), "OrvynFrameworks.bundle/up_1");
    shown.reset();

    RunLoop::main().advance(1.45);
    EXPECT_FALSE(weak.lock());
    EXPECT_FALSE(window.lock());
    EXPECT_EQ(visibleWindowCount(), before);
}

TEST(UpAnimateViewTest, TouchesReachTheAppBelowWhileItPlays) {
    auto window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    auto root = New<UIViewController>();
    window->setRootViewController(root);
    auto button = New<UIButton>(CGRect{0, 0, 300, 300});
    button->setCenter(window->bounds().center());
    int taps = 0;
    button->addTarget(Weak<NSObject>(), [&](UIControl&, UIEvent*) { ++taps; }, UIControlEventTouchUpInside);
    root->view()->addSubview(button);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();

    Weak<OVUpAnimateView> popup;
    {
        auto shown = New<OVUpAnimateView>();
        shown->show();
        popup = shown;
    }
    UITestDriver driver(window);
    EXPECT_TRUE(driver.tapPoint(window->bounds().center()));
    EXPECT_EQ(taps, 1);
    RunLoop::main().advance(OVUpAnimateView::kAnimationDuration);
    EXPECT_FALSE(popup.lock());
}

}  // namespace
