/*
 * Checks the sizes and states of three small widgets: the image view, the activity indicator and
 * the progress view. Animation time comes from RunLoop::main().advance, which moves the run loop's
 * clock on by the given seconds, so what a check sees depends on the sum of the advances since the
 * start.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIProgressView.h"

namespace {
// Four zero bytes per pixel, since the tests look only at size and identity. The scale turns
// pixels into points: 60 by 30 at scale 2 measures 30 by 15.
Ref<UIImage> image(int w, int h, CGFloat scale = 1) {
    return UIImage::imageWithPixels(w, h, std::vector<std::uint8_t>(w * h * 4, 0), scale);
}
}  // namespace

TEST(ViewWidgetsTest, ImageViewSizesFromItsImage) {
    auto view = New<UIImageView>();
    EXPECT_EQ(view->intrinsicContentSize(), (CGSize{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric}));
    view->setImage(image(60, 30, 2));
    EXPECT_EQ(view->intrinsicContentSize(), (CGSize{30, 15}));
    view->sizeToFit();
    EXPECT_EQ(view->frame().size, (CGSize{30, 15}));
    // Built with an image, the view takes its size at once, with no call to sizeToFit.
    auto withImage = New<UIImageView>(image(10, 20));
    EXPECT_EQ(withImage->frame(), (CGRect{0, 0, 10, 20}));
    auto highlighted = image(4, 4);
    withImage->setHighlightedImage(highlighted);
    withImage->setHighlighted(true);
    EXPECT_EQ(withImage->displayedImage(), highlighted);
}

TEST(ViewWidgetsTest, ImageViewAnimationStopsAfterItsRepeats) {
    auto view = New<UIImageView>();
    view->startAnimating();
    EXPECT_FALSE(view->isAnimating());  // no images
    view->setAnimationImages({image(1, 1), image(1, 1)});
    view->setAnimationDuration(0.5);
    view->setAnimationRepeatCount(2);
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    // One pass takes 0.5 s, so two repeats end at 1.0 s: still running at 0.9, stopped at 0.9 +
    // 0.2 = 1.1.
    RunLoop::main().advance(0.9);
    EXPECT_TRUE(view->isAnimating());
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(view->isAnimating());
    // A repeat count of 0 means no end, so even 100 s later it still runs.
    view->setAnimationRepeatCount(0);
    view->startAnimating();
    RunLoop::main().advance(100);
    EXPECT_TRUE(view->isAnimating());
    view->stopAnimating();
    EXPECT_FALSE(view->isAnimating());
}

TEST(ViewWidgetsTest, ActivityIndicatorHidesWhenStopped) {
    auto spinner = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spinner->frame().size, (CGSize{37, 37}));
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    // Turning the option off while stopped shows the view at once, without a new start.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_EQ(New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray)->intrinsicContentSize(),
              (CGSize{20, 20}));
}

TEST(ViewWidgetsTest, ProgressIsClamped) {
    auto progress = New<UIProgressView>();
    progress->setProgress(1.5f);
    EXPECT_EQ(progress->progress(), 1.0f);
    progress->setProgress(-1.0f);
    EXPECT_EQ(progress->progress(), 0.0f);
    // NaN compares false with both limits, so a plain range check would let it through; it has to
    // read back as 0.
    progress->setProgress(std::nanf(""));
    EXPECT_EQ(progress->progress(), 0.0f);
    progress->setProgress(0.25f, true);
    EXPECT_EQ(progress->progress(), 0.25f);
    EXPECT_EQ(progress->intrinsicContentSize().height, 2);
}
