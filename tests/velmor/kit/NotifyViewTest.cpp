// The notice: its box and colours, icon and text centred together as one
// line, and its fade in, hold and fade out on the virtual clock.
#include <gtest/gtest.h>

#include <limits>

#include "Common/KWUiKit/UINotifyView.h"
#include "KitTestSupport.h"
#include "support/ViewShots.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace velmorkittest {
namespace {

// Checks the notice's layout and its timed fade against numbers worked out by hand. The width
// helper measures text by itself, so the layout test can predict where icon and label must stand
// in the 280 by 45 box. The timing tests put the notice in a plain holder view, start it with
// presentWithDuration and step the clock with UITestDriver, counting calls of the completion. The
// last test draws a still picture instead of running the fade.
CGFloat noticeTextWidth(const std::string& text) {
    // The width is unbounded so the text can't wrap; a wrapped line would measure narrower than
    // the single line the label shows.
    return TextMetrics::boundingRectWithSize(text, UIFont::boldSystemFontOfSize(14),
                                             CGSize{std::numeric_limits<CGFloat>::max(), 45},
                                             NSStringDrawingUsesLineFragmentOrigin)
        .size.width;
}

TEST(KitNotifyViewTest, IconAndTextAreCentredTogether) {
    const std::string text = "设置成功";
    auto notice = UINotifyView::notifyViewWithImage(photo(40, 30), text);
    EXPECT_EQ(notice->frame(), (CGRect{0, 0, 280, 45}));
    const CGFloat width = noticeTextWidth(text);
    ASSERT_GT(width, 0);
    const CGRect icon = notice->imageView()->frame();
    EXPECT_EQ(icon.size, (CGSize{20, 15})) << "half the picture's size";
    // Icon and text count as one run: what is left of 280 after 20 for the icon and the text width
    // is split evenly on both sides.
    EXPECT_DOUBLE_EQ(icon.origin.x, (280 - 20 - width) / 2);
    // The icon is 15 high in a box of 45, so (45 - 15) / 2 = 15 stays above it.
    EXPECT_DOUBLE_EQ(icon.origin.y, 15);
    EXPECT_EQ(notice->textLabel()->frame(), (CGRect{icon.origin.x + 20, 0, width, 45}));
    EXPECT_EQ(notice->textLabel()->text(), text);
    EXPECT_EQ(notice->roundness(), 10);
    EXPECT_EQ(notice->destinationOpacity(), 0.75);
    EXPECT_EQ(notice->currentOpacity(), 0);
    EXPECT_EQ(notice->imageView()->alpha(), 0);
    EXPECT_EQ(notice->textLabel()->alpha(), 0);

    // A new text lays the line out again; no picture leaves room for the text only.
    notice->setImage(nullptr);
    // Even with the picture set to null, the expected x below still counts the icon's 20 points,
    // so the text starts where it would with an icon before it.
    notice->setText("网络有问题，检查一下网络再重试:)");
    const CGFloat longer = noticeTextWidth("网络有问题，检查一下网络再重试:)");
    EXPECT_DOUBLE_EQ(notice->textLabel()->frame().origin.x, (280 - 20 - longer) / 2 + 20);
}

TEST(KitNotifyViewTest, FadesInHoldsAndFadesOutOnTheClock) {
    auto notice = UINotifyView::notifyViewWithImage(photo(40, 40), "设置成功");
    auto holder = New<UIView>(CGRect{0, 0, 375, 667});
    holder->addSubview(notice);
    int completions = 0;
    UITestDriver driver;
    notice->presentWithDuration(1, 0.5, holder, [&] { ++completions; });
    EXPECT_TRUE(notice->isAnimating());
    // Opacity and alpha hold a fade's end value as soon as it starts, so they tell which fade is
    // running, not how far it has come.
    EXPECT_EQ(notice->currentOpacity(), 0.75);
    EXPECT_EQ(notice->textLabel()->alpha(), 1);
    // The fade out runs from 0.5 + 1 = 1.5 s to 2.0 s, so 1.9 s falls inside it and the next 0.1 s
    // ends it.
    driver.wait(1.9);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(notice->isAnimating());
    EXPECT_EQ(notice->currentOpacity(), 0) << "fading out";
    driver.wait(0.1);
    EXPECT_EQ(completions, 1) << "fade in 0.5 s, hold 1 s, fade out 0.5 s";
    EXPECT_FALSE(notice->isAnimating());
    EXPECT_EQ(notice->textLabel()->alpha(), 0);
    EXPECT_TRUE(notice->superview()) << "its owner removes it";
    driver.wait(5);
    EXPECT_EQ(completions, 1);
}

TEST(KitNotifyViewTest, AnInterruptedFadeCompletesNothing) {
    auto notice = UINotifyView::notifyViewWithImage(photo(40, 40), "设置成功");
    auto holder = New<UIView>(CGRect{0, 0, 375, 667});
    holder->addSubview(notice);
    int completions = 0;
    notice->presentWithDuration(1, 0.5, holder, [&] { ++completions; });
    // Dropping the layer's animations cuts the first fade short, and the later steps, the
    // completion included, hang on that fade finishing.
    notice->backgroundView()->layer()->removeAllAnimations();
    UITestDriver driver;
    driver.wait(3);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(notice->isAnimating()) << "until its owner clears it";
}

TEST(KitNotifyViewTest, Shot) {
    auto holder = New<UIView>(CGRect{0, 0, 300, 65});
    holder->setBackgroundColor(UIColor::whiteColor());
    const auto icon = UIImage::imageNamed("VelmorOpenApi_IOS_Bundle.bundle/success");
    ASSERT_TRUE(icon) << "the drawn picture";
    auto notice = UINotifyView::notifyViewWithImage(icon, "设置成功");
    // Centring 280 by 45 in the 300 by 65 holder leaves a margin of 10 on each side.
    notice->setCenter(CGPoint{150, 32.5});
    // A new notice has opacity 0 and nothing is presented here, so it is raised by hand to the
    // value a shown notice has.
    notice->setCurrentOpacity(0.75);
    holder->addSubview(notice);
    EXPECT_FALSE(writeViewShot(holder, "velmor_notice").empty());
}

}  // namespace
}  // namespace velmorkittest
