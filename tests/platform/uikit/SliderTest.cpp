/*
 * Checks a slider's value limits, its thumb geometry and the change events a drag produces. Each
 * test builds a fresh SliderScreen, which puts one slider on a page in a key window and appends
 * every value-changed event to `sent`. UITestDriver then drags between window points that pointFor
 * works out from slider values, and the test compares `sent` and the final value with what the
 * drag should give.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControllerTestSupport.h"
#include "uikit/UISlider.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// A 228-point slider (200 points of travel) at x 20 of a window.
struct SliderScreen {
    Ref<UIWindow> window = New<UIWindow>();
    Ref<UISlider> slider = New<UISlider>(CGRect{20, 200, 228, 31});
    std::vector<float> sent;

    SliderScreen() {
        auto page = New<UIViewController>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        page->view()->addSubview(slider);
        // The handler captures `this`, so a SliderScreen has to stay where it was built; a copy or
        // move would leave it writing to the old object.
        slider->addTarget(Weak<NSObject>(), [this](UIControl& c, UIEvent*) {
            sent.push_back(static_cast<UISlider&>(c).value());
        }, UIControlEventValueChanged);
    }
    // The window point over a value of the default range.
    CGPoint pointFor(float value) const { return {20 + 14 + 200 * value, 215.5}; }
};

}  // namespace

TEST(SliderTest, ValuesAreClampedAndSetValueSendsNothing) {
    SliderScreen screen;
    struct Case {
        float in, out;
    };
    // Out-of-range input lands on the nearer end of the default 0 to 1 range, and NaN, which
    // compares with nothing, has to become 0.
    for (const Case& c : std::vector<Case>{{0.25f, 0.25f}, {-1, 0}, {2, 1}, {std::nanf(""), 0}}) {
        screen.slider->setValue(c.in);
        EXPECT_FLOAT_EQ(screen.slider->value(), c.out) << c.in;
    }
    EXPECT_TRUE(screen.sent.empty());
    screen.slider->setMaximumValue(10);
    screen.slider->setValue(7.5f);
    EXPECT_FLOAT_EQ(screen.slider->value(), 7.5f);
    // Lowering the maximum clamps the stored value at once: 7.5 becomes 5 with no further
    // setValue.
    screen.slider->setMaximumValue(5);
    EXPECT_FLOAT_EQ(screen.slider->value(), 5);
}

TEST(SliderTest, TheThumbFollowsTheValue) {
    SliderScreen screen;
    const CGRect bounds = screen.slider->bounds();
    screen.slider->setValue(0);
    EXPECT_DOUBLE_EQ(screen.slider->thumbRectForBounds(bounds).minX(), 0);
    screen.slider->setValue(0.5f);
    EXPECT_DOUBLE_EQ(screen.slider->thumbRectForBounds(bounds).minX(), 100);
    screen.slider->setValue(1);
    EXPECT_DOUBLE_EQ(screen.slider->thumbRectForBounds(bounds).maxX(), 228);
}

TEST(SliderTest, ADragSendsEveryChangeWhileContinuous) {
    SliderScreen screen;
    UITestDriver driver;
    // The drag starts at value 0, where the slider already stands, so three points give two
    // events.
    ASSERT_TRUE(driver.drag({screen.pointFor(0), screen.pointFor(0.25f), screen.pointFor(0.5f)}));
    EXPECT_EQ(screen.sent, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_FLOAT_EQ(screen.slider->value(), 0.5f);
}

TEST(SliderTest, ADragBeyondTheEndsStopsAtThem) {
    SliderScreen screen;
    UITestDriver driver;
    screen.slider->setValue(0.5f);
    // Value 1 lies at x 234 and value 0 at x 34, so 400 and 0 are both past the ends.
    ASSERT_TRUE(driver.drag({screen.pointFor(0.5f), {400, 215.5}}));
    EXPECT_FLOAT_EQ(screen.slider->value(), 1);
    ASSERT_TRUE(driver.drag({screen.pointFor(1), {0, 215.5}}));
    EXPECT_FLOAT_EQ(screen.slider->value(), 0);
    EXPECT_EQ(screen.sent, (std::vector<float>{1, 0}));
}

TEST(SliderTest, NotContinuousSendsOnceAtTheEnd) {
    SliderScreen screen;
    screen.slider->setContinuous(false);
    UITestDriver driver;
    ASSERT_TRUE(driver.drag({screen.pointFor(0), screen.pointFor(0.25f), screen.pointFor(0.75f)}));
    // Passing 0.25 on the way leaves no event; the value at the finger's release is the one sent.
    EXPECT_EQ(screen.sent, (std::vector<float>{0.75f}));
    // A tap on the thumb where it is changes nothing and sends nothing.
    ASSERT_TRUE(driver.tapPoint(screen.pointFor(0.75f)));
    EXPECT_EQ(screen.sent.size(), 1u);
}
