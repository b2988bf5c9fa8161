// The progress HUD: modes, labels, show and hide on the virtual clock,
// removal and completion, the class operations on a view.
#include <gtest/gtest.h>

#include <atomic>

#include "InputTestSupport.h"
#include "core/RunLoop.h"
#include "support/TestEnvironment.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

// Members are built in declaration order, so root exists before showInWindow(root) uses it. Each
// test gets its own controller, window and driver.
class HudTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    UITestDriver driver;
    Ref<UIView> host() { return root->view(); }
};

TEST_F(HudTest, ShowsLabelsOverTheViewAndHidesAfterTheDelay) {
    auto hud = ProgressHUD::showHUDAddedTo(host(), true);
    hud->setLabelText("加载中");
    hud->setDetailsLabelText("请稍候");
    int completions = 0;
    hud->setCompletionBlock([&completions] { ++completions; });
    EXPECT_EQ(hud->frame(), host()->bounds());
    EXPECT_TRUE(driver.findByText("加载中"));
    EXPECT_TRUE(driver.findByText("请稍候"));

    // The clock stops at 1.49, just short of the 1.5 delay, then the next 0.01 reaches it and
    // starts the fade. The HUD counts as showing until kAnimationDuration has passed too; only
    // then is it removed and the completion counted, once.
    hud->hideAfterDelay(1.5);
    RunLoop::main().advance(1.49);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->superview(), host());
    RunLoop::main().advance(0.01);
    EXPECT_TRUE(hud->isShowing()) << "the fade-out is under way";
    RunLoop::main().advance(ProgressHUD::kAnimationDuration);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_FALSE(hud->superview()) << "showHUDAddedTo removes on hide";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(driver.findByText("加载中"));
}

TEST_F(HudTest, ModesChooseWhatTheIndicatorIs) {
    auto hud = ProgressHUD::hudWithView(host());
    host()->addSubview(hud);
    hud->show(false);
    auto spinner = driver.findKind<UIActivityIndicatorView>();
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isAnimating());
    hud->setMode(ProgressHUDMode::Text);
    EXPECT_FALSE(driver.findKind<UIActivityIndicatorView>());
    auto icon = New<UIView>(CGRect{0, 0, 37, 37});
    icon->setAccessibilityIdentifier("icon");
    hud->setCustomView(icon);
    EXPECT_FALSE(driver.findByAccessibilityIdentifier("icon")) << "custom view shows in its mode only";
    hud->setMode(ProgressHUDMode::CustomView);
    hud->setLabelText("成功");
    // The frames compared below are those of a finished layout, so it is forced here after the
    // mode and label changes.
    hud->layoutIfNeeded();
    EXPECT_TRUE(driver.findByAccessibilityIdentifier("icon"));
    EXPECT_LT(icon->frame().maxY(), hud->label()->frame().minY()) << "the icon sits above the label";
    hud->setSquare(true);
    hud->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(hud->panel()->frame().size.width, hud->panel()->frame().size.height);
    // An unanimated hide takes effect at once, with no advance of the clock. This HUD came from
    // hudWithView, so unlike one from showHUDAddedTo it stays in its superview.
    hud->hide(false);
    EXPECT_TRUE(hud->isHidden());
    EXPECT_EQ(hud->superview(), host()) << "not removed unless asked";
}

TEST_F(HudTest, ShowingAgainCancelsAPendingHide) {
    auto hud = ProgressHUD::showHUDAddedTo(host(), false);
    hud->hide(true, 1.0);
    RunLoop::main().advance(0.5);
    // The hide was due at 1.0 and this show comes at 0.5. The clock then runs to 2.5, so a hide
    // that was still pending would have fired.
    hud->show(false);
    RunLoop::main().advance(2);
    EXPECT_TRUE(hud->isShowing());
    hud->hide(true);
    hud->show(true);  // during the fade-out
    RunLoop::main().advance(1);
    EXPECT_TRUE(hud->isShowing()) << "a stale fade-out does not finish a shown HUD";
}

TEST_F(HudTest, ClassOperationsFindAndHideTheHudsOfAView) {
    EXPECT_FALSE(ProgressHUD::hideHUDForView(host(), false));
    auto first = ProgressHUD::showHUDAddedTo(host(), false);
    auto second = ProgressHUD::showHUDAddedTo(host(), false);
    // With two HUDs on the view, the one added last is found. Hiding it without animation removes
    // it at once, which uncovers the first.
    EXPECT_EQ(ProgressHUD::HUDForView(host()), second);
    EXPECT_TRUE(ProgressHUD::hideHUDForView(host(), false));
    EXPECT_EQ(ProgressHUD::HUDForView(host()), first);
    ProgressHUD::showHUDAddedTo(host(), false);
    // The count is two: the first HUD and the one just added, as the second has already gone. The
    // hide is animated, so the list is empty only after the fade.
    EXPECT_EQ(ProgressHUD::hideAllHUDsForView(host(), true), 2u);
    RunLoop::main().advance(ProgressHUD::kAnimationDuration);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(host()).empty());
}

TEST_F(HudTest, TaskWhileShownHidesWhenItReturns) {
    auto hud = ProgressHUD::hudWithView(host());
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText("处理中");
    // Atomic, so the task may set it from another thread while the test waits.
    std::atomic<bool> ran{false};
    hud->showWhileExecuting([&ran] { ran = true; }, false);
    // The HUD joins the host after the task was started. The last check, that it has no superview,
    // needs the hide to come after this line.
    host()->addSubview(hud);
    EXPECT_TRUE(testenv::waitFor([&] { return !hud->isShowing(); }));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(hud->superview());
}

}  // namespace
