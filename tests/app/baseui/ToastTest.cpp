// The toast: size from its text or image, place on screen, fade timings on
// the virtual clock, rotation, and that it never takes touches.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "BaseUiTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "hud/OVToast.h"
#include "uikit/CALayer.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// Each test gets a window of its own, and toasts are found by walking its subviews, because the
// tests take nothing back from the show calls. The clock stands still until a test calls advance,
// so a toast that has just been shown can be examined before any of its timings have run.
class ToastTest : public ::testing::Test {
protected:
    Ref<UIWindow> window = showInWindow(New<UIViewController>());

    // Keeps subview order, so a test that has shown several toasts can take the last entry as the
    // newest.
    std::vector<Ref<OVToast>> toasts(const Ref<UIWindow>& in = nullptr) const {
        std::vector<Ref<OVToast>> found;
        for (const auto& view : (in ? in : window)->subviews())
            if (auto toast = as<OVToast>(view)) found.push_back(toast);
        return found;
    }
    // Gives null for two toasts as well as for none, so the ASSERT_TRUE that follows also checks
    // that exactly one is up.
    Ref<OVToast> onlyToast() const {
        auto all = toasts();
        return all.size() == 1 ? all.front() : nullptr;
    }
    static void advance(double seconds) { RunLoop::main().advance(seconds); }
    // Four bytes a pixel, so the 30 by 40 image below is 4800 bytes of the value 128.
    static Ref<UIImage> image(int width, int height) {
        return UIImage::imageWithPixels(width, height, std::vector<std::uint8_t>(width * height * 4, 128));
    }
};

TEST_F(ToastTest, OneLineTextGivesTheMinimumHeightCentredAboveTheBottom) {
    OVToast::showWithText("已收藏");
    auto toast = onlyToast();
    ASSERT_TRUE(toast);
    // Margins of 10 on both sides of a 375 wide screen leave 355. The top is at 667 - 38 - 59 =
    // 570, which puts the bottom edge 59 above the end of the screen.
    EXPECT_EQ(toast->frame(), (CGRect{10, 667 - 38 - 59, 355, 38}));
    EXPECT_EQ(OVToast::createWithText("新建")->alpha(), 0) << "made transparent; showing fades it in";
    EXPECT_FALSE(toast->isUserInteractionEnabled());
    ASSERT_EQ(toast->subviews().size(), 1u);
    auto label = as<UILabel>(toast->subviews().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "已收藏");
    EXPECT_EQ(label->frame(), toast->bounds());
    // Zero lines means no limit to a label, which is what lets longer text wrap.
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->font()->pointSize(), 14);
}

TEST_F(ToastTest, LongTextWrapsAndTheToastGrows) {
    const std::string text(60, 'M');
    OVToast::showWithText(text);
    auto toast = onlyToast();
    ASSERT_TRUE(toast);
    // The text wraps at 335, 10 in from each side of the 355 wide toast. The huge height keeps the
    // measurement from being cut off.
    const CGFloat textHeight =
        TextMetrics::boundingRectWithSize(text, UIFont::systemFontOfSize(14), CGSize{375 - 40, 1e9},
                                          NSStringDrawingUsesLineFragmentOrigin)
            .size.height;
    ASSERT_GT(textHeight, TextMetrics::lineHeight(14)) << "the text must wrap for this case";
    EXPECT_EQ(toast->frame().size.height, textHeight + 20);
    // The bottom edge stays 59 above the screen's end, so a taller toast grows upwards.
    EXPECT_EQ(toast->frame().origin.y, 667 - (textHeight + 20) - 59);
}

TEST_F(ToastTest, ImageToastCentresTheImage) {
    OVToast::showWithImage(image(30, 40), 1, true);
    auto toast = onlyToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->bounds().size, (CGSize{355, 60}));
    auto imageView = as<UIImageView>(toast->subviews().front());
    ASSERT_TRUE(imageView);
    // Centring gives (355 - 30) / 2 = 162.5, rounded down to 162, and (60 - 40) / 2 = 10. The
    // height of 60 is the image's 40 and 20 more.
    EXPECT_EQ(imageView->frame(), (CGRect{162, 10, 30, 40}));
    EXPECT_TRUE(toast->roundedCorners());
    EXPECT_EQ(toast->layer()->cornerRadius(), 5);
    EXPECT_TRUE(toast->clipsToBounds());
    toast->setRoundedCorners(false);
    EXPECT_EQ(toast->layer()->cornerRadius(), 5) << "turning it off only stores the flag";
}

struct TimingCase {
    const char* name;
    // Each case brings its own call, so overloads with different default times go through the same
    // checks.
    std::function<void()> show;
    // Seconds between the end of the fade in and the start of the fade out.
    double stay;
};

class ToastTimingTest : public ToastTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ToastTimingTest, FadesInStaysWholeSecondsFadesOutAndLeaves) {
    GetParam().show();
    auto toast = onlyToast();
    ASSERT_TRUE(toast);
    const double stay = GetParam().stay;
    // With a stay, the toast is checked 0.01 before its end and again at the end. With a stay of
    // zero the fade out starts as soon as the fade in is over, so there is no moment between them
    // to check.
    if (stay > 0) {
        advance(OVToast::kFadeInDuration + stay - 0.01);
        EXPECT_EQ(toast->alpha(), 1) << "not fading yet";
        advance(0.01);
    } else {
        advance(OVToast::kFadeInDuration);
    }
    // A view's alpha holds the value an animation is heading for, so it reads 0 as soon as the
    // fade out starts. The toast is still in the window then and leaves only when the fade has run
    // its full time.
    EXPECT_EQ(toast->alpha(), 0) << "fading out";
    advance(OVToast::kFadeOutDuration - 0.01);
    EXPECT_TRUE(toast->superview());
    advance(0.01);
    EXPECT_FALSE(toast->superview());
}

// The defaults differ: showText stays two seconds, showWithText one. The image case passes null
// and must still show a toast for one second. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(Durations, ToastTimingTest,
                         ::testing::Values(TimingCase{"ShowText", [] { OVToast::showText("两秒"); }, 2},
                                           TimingCase{"ShowWithText", [] { OVToast::showWithText("一秒"); }, 1},
                                           TimingCase{"Given", [] { OVToast::showWithText("三秒", 3); }, 3},
                                           TimingCase{"Zero", [] { OVToast::showWithText("零秒", 0); }, 0},
                                           TimingCase{"Image", [] { OVToast::showWithImage(nullptr); }, 1}),
                         [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(ToastTest, ToastsAreNotQueuedAndLieOnTheLastWindow) {
    auto alertWindow = showInWindow(New<UIViewController>(), UIWindowLevelAlert, false);
    OVToast::showWithText("第一条");
    OVToast::showWithText("第二条");
    const auto shown = toasts(alertWindow);
    ASSERT_EQ(shown.size(), 2u);
    // Equal frames show that the second toast lies over the first; it neither waits nor moves
    // aside.
    EXPECT_EQ(shown[0]->frame(), shown[1]->frame());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ToastTest, TapsGoThroughToWhatIsBelow) {
    // The button spans 500 to 667 and the toast 570 to 608, so the tested point, (15, 575), is
    // inside both.
    auto button = New<UIView>(CGRect{0, 500, 375, 167});
    window->rootViewController()->view()->addSubview(button);
    OVToast::showWithText("不挡点击");
    // Hit testing passes over views that are almost transparent, so the toast must be fully
    // visible for this to prove anything.
    advance(OVToast::kFadeInDuration);
    auto toast = onlyToast();
    const CGPoint inside{toast->frame().origin.x + 5, toast->frame().origin.y + 5};
    EXPECT_EQ(window->hitTest(inside, nullptr), button);
}

TEST_F(ToastTest, NothingShowsWithoutWindows) {
    window.reset();
    UIApplication::resetForTesting();
    OVToast::showText("无窗口");
    // Runs whatever a show call might have scheduled. Getting to the end without a crash is the
    // whole check.
    advance(5);
    SUCCEED();
}

TEST_F(ToastTest, RotationReCentresForTheNewScreen) {
    OVToast::showWithText("旋转");
    auto toast = onlyToast();
    // The new bounds must be in place before the notification is posted, since the toast is placed
    // again in answer to it.
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, 667, 375});
    NSNotificationCenter::defaultCenter().post(OVToast::kWindowWillAnimateRotationNotification);
    // The toast keeps the width of 355 it was built with: x is (667 - 355) / 2 = 156 and y is 375
    // - 38 - 59 = 278.
    EXPECT_EQ(toast->frame(), (CGRect{std::floor((667 - 355) / 2.0), 375 - 38 - 59, 355, 38}));
}

struct OldSystemCase {
    UIInterfaceOrientation orientation;
    double angle;
    CGPoint center;  // of the placed frame (x, y, w, h)
};

TEST_F(ToastTest, BeforeSystem8TheToastTurnsWithTheStatusBar) {
    // Before system 8 the screen's bounds stay upright when the interface turns, so the toast has
    // to turn itself.
    UIDevice::currentDevice()->setSystemVersion("7.1.2");
    const CGFloat s = 375, l = 667;
    // The frame given after the rotation is the on-screen box: a toast on its
    // side is h wide and w high there.
    const CGFloat w = l - 20, h = 38;
    // The 59 is measured from the edge that is the bottom for the reader. For LandscapeLeft that
    // is the right edge: x is 375 - 38 - 59 + 19 = 297 and y is 10 + 323.5 = 333.5. LandscapeRight
    // measures from the left edge, giving 59 + 19 = 78.
    const OldSystemCase cases[] = {
        {UIInterfaceOrientation::LandscapeLeft, -std::numbers::pi / 2, {(s - h - 59) + h / 2, std::floor((l - w) / 2) + w / 2}},
        {UIInterfaceOrientation::LandscapeRight, std::numbers::pi / 2, {59 + h / 2, std::floor((l - w) / 2) + w / 2}},
        {UIInterfaceOrientation::PortraitUpsideDown, std::numbers::pi, {std::floor((s - 355) / 2) + 355 / 2.0, 59 + h / 2}},
        {UIInterfaceOrientation::Portrait, 0, {std::floor((s - 355) / 2) + 355 / 2.0, l - h - 59 + h / 2}},
    };
    for (const auto& c : cases) {
        UIApplication::sharedApplication()->setStatusBarOrientation(c.orientation);
        OVToast::showWithText("旧系统");
        // The clock does not move in this loop, so toasts of earlier cases are still in the window
        // and the newest is the last.
        auto toast = toasts().back();
        const bool landscape = c.orientation == UIInterfaceOrientation::LandscapeLeft ||
                               c.orientation == UIInterfaceOrientation::LandscapeRight;
        // Bounds are not changed by a transform, so the width can be read as it was before the
        // turn.
        EXPECT_EQ(toast->bounds().size.width, (landscape ? l : s) - 20) << "built for the side across the screen";
        // The a and b entries are the cosine and sine, which together fix the angle. Pi is not
        // exact in floating point, hence the tolerance.
        const auto expected = CGAffineTransform::makeRotation(c.angle);
        EXPECT_NEAR(toast->transform().a, expected.a, 1e-9);
        EXPECT_NEAR(toast->transform().b, expected.b, 1e-9);
        EXPECT_NEAR(toast->center().x, c.center.x, 1e-6);
        EXPECT_NEAR(toast->center().y, c.center.y, 1e-6);
    }
}

}  // namespace
