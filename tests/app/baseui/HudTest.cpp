// The HUD category and OVHudUtil: where HUDs go, what they show, when they
// hide on the virtual clock, and the timed HUD whose wait runs off the main
// thread.
#include <gtest/gtest.h>

#include <thread>

#include "BaseUiTestSupport.h"
#include "core/RunLoop.h"
#include "hud/OVHudUtil.h"
#include "hud/OVToast.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

using namespace ProgressHUD_OVAdd;

// Gives each test a key window with an empty root controller. The members are initialised in the
// order declared, so root has to stay above window, which is built from it. Tests that pass a null
// view expect their HUD in this window.
class HudTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    UITestDriver driver;

    // Moves the virtual clock, so delays and fades pass without real waiting.
    static void advance(double seconds) { RunLoop::main().advance(seconds); }
    // The time an auto-hiding HUD needs to be gone: the delay and the fade.
    static constexpr double kGone = kAutoHideDelay + ProgressHUD::kAnimationDuration;
};

TEST_F(HudTest, IconHudGoesToTheKeyWindowForANullViewAndHidesAfterOneAndAHalfSeconds) {
    // With no view given, the HUD has to end up in the fixture's window, which is the key one.
    showError("保存失败", nullptr);
    auto hud = ProgressHUD::HUDForView(window);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->mode(), ProgressHUDMode::CustomView);
    EXPECT_EQ(hud->labelText(), "保存失败");
    EXPECT_TRUE(isKindOf<UIImageView>(hud->customView()));
    // Without this setting a hidden HUD would stay in its parent view, and the superview checks
    // after hiding would fail.
    EXPECT_TRUE(hud->removeFromSuperViewOnHide());

    // Brackets the delay: with 1.5 seconds the clock first stops at 1.49, where the HUD must still
    // show, then covers the last 0.01 and the fade.
    advance(kAutoHideDelay - 0.01);
    EXPECT_TRUE(hud->isShowing());
    advance(0.01 + ProgressHUD::kAnimationDuration);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_FALSE(hud->superview());
}

// A second HUD does not replace the first. The window reports none although the host view lies
// inside it, so the lookup covers only the HUDs added directly to the given view.
TEST_F(HudTest, IconHudsStackOnTheGivenView) {
    auto host = root->view();
    showSuccess("已保存", host);
    showError("失败", host);
    EXPECT_EQ(ProgressHUD::allHUDsForView(host).size(), 2u);
    EXPECT_FALSE(ProgressHUD::HUDForView(window));
}

TEST_F(HudTest, DetailVariantsPutTheTextIntoTheMultiLineDetailLabel) {
    const std::string longText = "网络连接失败，请检查您的网络设置后再重新尝试一次，谢谢您的耐心";
    showDetailError(longText, nullptr);
    auto hud = ProgressHUD::HUDForView(window);
    ASSERT_TRUE(hud);
    // The short label stays empty, so the text is not shown twice. The detail label has no line
    // limit, which a message this long needs.
    EXPECT_EQ(hud->labelText(), "");
    EXPECT_EQ(hud->detailsLabelText(), longText);
    EXPECT_EQ(hud->detailsLabel()->numberOfLines(), 0);
    advance(kGone);
    EXPECT_FALSE(hud->superview());
}

TEST_F(HudTest, TopWindowHudsUseTheLastWindowEvenWhenItIsNotKey) {
    // Not made key, so that the last window and the key window are different and the test can tell
    // which one was used.
    auto alertWindow = showInWindow(New<UIViewController>(), UIWindowLevelAlert, /*makeKey=*/false);
    ASSERT_EQ(UIApplication::sharedApplication()->keyWindow(), window);
    showErrorInTopWindow("出错了");
    showSuccessInTopWindow("成功");
    showMessagInTopWindow("提示");
    const auto huds = ProgressHUD::allHUDsForView(alertWindow);
    // Must hold before huds[2] is read. The list follows the order of showing, so the message HUD
    // is the third.
    ASSERT_EQ(huds.size(), 3u);
    EXPECT_FALSE(ProgressHUD::HUDForView(window));
    EXPECT_TRUE(huds[2]->customView() == nullptr) << "the message HUD shows its text only";
    // Custom mode with no custom view leaves neither an icon nor a spinner beside the text.
    EXPECT_EQ(huds[2]->mode(), ProgressHUDMode::CustomView);
    advance(kGone);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(alertWindow).empty());
}

TEST_F(HudTest, TopWindowIsTheKeyWindowWithoutWindowsAndNothingHappensWithoutEither) {
    // The fixture has already shown a window, so its references are dropped and the application is
    // reset to leave no windows at all.
    window.reset();
    root.reset();
    UIApplication::resetForTesting();
    EXPECT_FALSE(topWindow());
    showErrorInTopWindow("无窗口");
    showMessagInTopWindow("无窗口");
    // The calls that return a HUD return null when there is nowhere to put it, so callers have to
    // check the result.
    EXPECT_FALSE(showMessag("无窗口", nullptr));
    EXPECT_FALSE(showHUDAddedTo(nullptr, "无窗口", [] {}));
}

TEST_F(HudTest, SpinnerMessageStaysUntilHiddenAndDoesNotDim) {
    auto hud = showMessag("加载中", nullptr);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->superview(), window);
    EXPECT_EQ(hud->mode(), ProgressHUDMode::Indeterminate);
    EXPECT_FALSE(hud->dimBackground());
    // Five seconds is well past the auto-hide delay, so a HUD that hid itself would be gone by
    // now.
    advance(5);
    EXPECT_TRUE(hud->isShowing());
    // Returns how many HUDs it hid. With animation the HUD leaves its parent only after the fade,
    // hence the advance that follows.
    EXPECT_EQ(ProgressHUD::hideAllHUDsForView(window, true), 1u);
    advance(ProgressHUD::kAnimationDuration);
    EXPECT_FALSE(hud->superview());
}

// ---- timed HUD ----

struct TimedCase {
    const char* name;
    // Seconds on the virtual clock until the block may run. It has to match the duration the
    // overload under test uses.
    double due;
    // Selects the label that must hold the text; the other one must be empty.
    bool detail;
    // Gives every overload the same signature, so that one test body can drive them all.
    std::function<Ref<ProgressHUD>(const Ref<UIView>&, std::function<void()>)> show;
};

// Takes the parameter interface and not TestWithParam, which would bring in a second copy of the
// GoogleTest base class beside the one from HudTest.
class TimedHudTest : public HudTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedHudTest, RunsTheBlockOnTheMainThreadOnceTheWaitIsOverThenHides) {
    const auto& c = GetParam();
    // The test body runs on the main thread, so its id is what the block's thread is compared
    // with.
    const auto mainThread = std::this_thread::get_id();
    bool ran = false;
    bool onMain = false;
    auto host = root->view();
    auto hud = c.show(host, [&] {
        ran = true;
        onMain = std::this_thread::get_id() == mainThread;
    });
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->superview(), host);
    EXPECT_EQ(hud->mode(), ProgressHUDMode::Text);
    EXPECT_EQ(c.detail ? hud->detailsLabelText() : hud->labelText(), "处理中");
    EXPECT_EQ(c.detail ? hud->labelText() : hud->detailsLabelText(), "");

    // Stops 0.05 seconds short and then runs whatever is already due, so a block queued too early
    // would be noticed here.
    advance(c.due - 0.05);
    RunLoop::main().runDue();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(hud->isShowing());
    advance(0.05);
    // The wait runs on another thread, so reaching the due time on the clock does not mean that
    // the block has already run. The condition is polled, with a limit so that a lost block fails
    // the test instead of hanging it.
    ASSERT_TRUE(testenv::waitFor([&] { return ran; }, 5));
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(testenv::waitFor([&] { return !hud->superview(); }, 5)) << "hidden right after the block was queued";
}

INSTANTIATE_TEST_SUITE_P(
    Variants, TimedHudTest,
    ::testing::Values(
        TimedCase{"TextDefault", kTimedTextDuration, false,
                  [](const Ref<UIView>& v, std::function<void()> b) { return showHUDAddedTo(v, "处理中", b); }},
        TimedCase{"TextGiven", 0.9, false,
                  [](const Ref<UIView>& v, std::function<void()> b) { return showHUDAddedTo(v, "处理中", 0.9, b); }},
        TimedCase{"DetailDefault", kTimedDetailDuration, true,
                  [](const Ref<UIView>& v, std::function<void()> b) {
                      return showHUDAddedToDetailText(v, "处理中", b);
                  }},
        TimedCase{"DetailWithTextType", kTimedDetailDuration, true,
                  [](const Ref<UIView>& v, std::function<void()> b) {
                      // The object between the text and the block selects the detail overload,
                      // here with its default duration.
                      return showHUDAddedTo(v, "处理中", New<NSObject>(), b);
                  }},
        TimedCase{"DetailGiven", 0.8, true,
                  [](const Ref<UIView>& v, std::function<void()> b) {
                      // The same argument may be null, and this overload also takes the duration,
                      // 0.8 seconds.
                      return showHUDAddedTo(v, "处理中", nullptr, 0.8, b);
                  }}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

// The block is optional: leaving it out must not stop the HUD from hiding when the time is up.
TEST_F(HudTest, TimedHudWithoutABlockStillHides) {
    auto hud = showHUDAddedTo(root->view(), "处理中", 0.1, nullptr);
    advance(0.1);
    ASSERT_TRUE(testenv::waitFor([&] { return !hud->superview(); }, 5));
}

// ---- OVHudUtil ----

TEST_F(HudTest, TextHudsShowTheirTextForOneAndAHalfSeconds) {
    // Takes no view and uses the key window, while the next call names the root view, so both HUDs
    // are on screen together.
    OVHudUtil::newNotFineTip();
    OVHudUtil::showText("已复制", root->view());
    EXPECT_TRUE(driver.findByText("网络不给力"));
    EXPECT_TRUE(driver.findByText("已复制"));
    auto notFine = ProgressHUD::HUDForView(window);
    ASSERT_TRUE(notFine);
    EXPECT_EQ(notFine->mode(), ProgressHUDMode::CustomView);
    EXPECT_FALSE(notFine->customView());
    EXPECT_FALSE(driver.findKind<OVToast>()) << "a HUD, not a toast";
    advance(kAutoHideDelay - 0.01);
    EXPECT_TRUE(driver.findByText("网络不给力"));
    advance(0.01 + ProgressHUD::kAnimationDuration);
    EXPECT_FALSE(driver.findByText("网络不给力"));
    EXPECT_FALSE(driver.findByText("已复制"));
}

TEST_F(HudTest, WaitingHudShowsTheWaitTextSquareUntilHidden) {
    // A null view means the key window here too, and hiding with null below must find the same
    // one.
    auto hud = OVHudUtil::showMBHudInView(nullptr);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->superview(), window);
    EXPECT_EQ(hud->labelText(), "请稍候..") << "the key itself without a translation";
    EXPECT_TRUE(hud->isSquare());
    EXPECT_EQ(hud->mode(), ProgressHUDMode::Indeterminate);
    auto other = OVHudUtil::showMBHudWithText("上传中", root->view());
    OVHudUtil::showHudMessage("发送中", root->view());
    advance(5);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_TRUE(other->isShowing());

    // Hides both HUDs of the root view, the one from showMBHudWithText and the one from
    // showHudMessage, and leaves the HUD of the window around it alone.
    OVHudUtil::hideHudeMessageInView(root->view());
    advance(ProgressHUD::kAnimationDuration);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(root->view()).empty());
    EXPECT_TRUE(hud->isShowing()) << "the key window's HUD is another view's";
    OVHudUtil::hideHudeMessageInView(nullptr);
    advance(ProgressHUD::kAnimationDuration);
    EXPECT_FALSE(hud->isShowing()) << "a null view hides the key window's HUDs, where a null view put them";
}

TEST_F(HudTest, ResultHudsForwardToTheCategory) {
    // The two results go to different views, so each lookup below can find only its own HUD.
    OVHudUtil::showSuccessHudMessage("成功", nullptr);
    OVHudUtil::showErrorHudMessage("失败", root->view());
    EXPECT_EQ(ProgressHUD::HUDForView(window)->labelText(), "成功");
    EXPECT_EQ(ProgressHUD::HUDForView(root->view())->labelText(), "失败");
    // Shown last and not made key, so the three calls below have to pick it as the top window.
    auto top = showInWindow(New<UIViewController>(), UIWindowLevelStatusBar, false);
    OVHudUtil::showErrorHudMessageInTopWindow("顶层失败");
    OVHudUtil::showSuccessHudMessageInTopWindow("顶层成功");
    OVHudUtil::showMessagInTopWindow("顶层提示");
    EXPECT_EQ(ProgressHUD::allHUDsForView(top).size(), 3u);
    advance(kGone);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(top).empty());
    // The success HUD shown earlier in the key window has run out during the same advance.
    EXPECT_FALSE(ProgressHUD::HUDForView(window));
}

TEST_F(HudTest, AlertsHaveOneConfirmButtonFromTheFrameworkStrings) {
    // An empty message still brings up an alert rather than being ignored.
    OVHudUtil::alert("");
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), "");
    EXPECT_EQ(driver.alertButtonTitles(), std::vector<std::string>{"确定"});
    // The first alert has to be dismissed before the next one is shown, or the driver could still
    // be reading the old one.
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    EXPECT_FALSE(driver.isAlertShown());

    OVHudUtil::alertTitle("提示", "请输入昵称");
    EXPECT_EQ(driver.alertTitle(), "提示");
    EXPECT_EQ(driver.alertMessage(), "请输入昵称");
}

TEST_F(HudTest, ImageToastStaysTwoSeconds) {
    // The pixel buffer needs four bytes per pixel, 20 * 20 * 4 = 1600, and 255 throughout makes an
    // opaque white image.
    OVHudUtil::showImage(UIImage::imageWithPixels(20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255)));
    auto toast = driver.findKind<OVToast>(true);
    ASSERT_TRUE(toast);
    // The duration is read from the toast itself, so the clock does not have to be advanced.
    EXPECT_EQ(toast->duration(), 2);
    EXPECT_FALSE(toast->roundedCorners());
}

}  // namespace
