// The looping advertising strip: its pages and copies, the wrap-around
// jumps, the timer (which stops when asked and does not keep the strip
// alive) and taps.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "core/NSTimer.h"
#include "core/RunLoop.h"
#include "news/OVAdsScrollView.h"
#include "news/OVAdsScrollViewDelegate.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// Two by two pixels of four bytes each make up the 16 bytes passed in.
Ref<UIImage> stripPicture() { return UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 200)); }

class AdsStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = New<UIViewController>();
        window = New<UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // Pictures, timer setting and parent view are all in place before buildView, which makes the
    // pages and the timer from them. The strip is 320 wide, so page n starts at x = n * 320 in the
    // checks below.
    Ref<OVAdsScrollView> strip(int pictures, bool timers = false) {
        auto s = New<OVAdsScrollView>(CGRect{0, 0, 320, 160});
        for (int i = 0; i < pictures; ++i) s->imgArray().push_back(stripPicture());
        s->setUseTimers(timers);
        root->view()->addSubview(s);
        s->buildView();
        return s;
    }
    // Only image views count as pages, and other subviews are passed over. The positions are
    // sorted so that the checks do not depend on the order in which the pages were added.
    std::vector<double> pictureXs(const Ref<OVAdsScrollView>& s) {
        std::vector<double> xs;
        for (const auto& v : s->scrollView()->subviews()) {
            if (as<UIImageView>(v)) xs.push_back(v->frame().minX());
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    double x(const Ref<OVAdsScrollView>& s) { return s->scrollView()->contentOffset().x; }
    Ref<UIViewController> root;
    Ref<UIWindow> window;
};

// With a single picture there is nothing to loop through: the content is one page wide, and no
// timer exists even though the strip was asked to use one.
TEST_F(AdsStripTest, OnePictureHasNoCopiesNoDotsAndNoTimer) {
    auto s = strip(1, true);
    EXPECT_EQ(s->deep(), 0);
    EXPECT_EQ(s->scrollView()->contentSize().width, 320);
    EXPECT_EQ(pictureXs(s), std::vector<double>{0});
    EXPECT_FALSE(s->timer());
    EXPECT_TRUE(s->hasBuild());
}

// Two pictures and two copies make four pages, 4 * 320 = 1280 wide. Page 0 is the copy of the last
// picture and page 3 the copy of the first, so the real ones sit at 320 and 640.
TEST_F(AdsStripTest, TwoPicturesAreFramedByCopies) {
    auto s = strip(2);
    EXPECT_EQ(s->scrollView()->contentSize().width, 1280);
    EXPECT_EQ(pictureXs(s), (std::vector<double>{0, 320, 640, 960}));
    EXPECT_EQ(x(s), 320) << "starts on the first real picture";
    EXPECT_EQ(s->pageControl()->currentPage(), 0);
    // The dot changes a quarter of a page past the resting place: 320 + 320 / 4 = 400. An offset
    // of 399 therefore still counts as picture 0.
    s->scrollView()->setContentOffset(CGPoint{399, 0});
    EXPECT_EQ(s->pageControl()->currentPage(), 0);
    s->scrollView()->setContentOffset(CGPoint{400, 0});
    EXPECT_EQ(s->pageControl()->currentPage(), 1) << "a quarter page past the first picture";
}

TEST_F(AdsStripTest, RestingOnACopyJumpsToTheRealPicture) {
    auto s = strip(2);
    s->scrollView()->setContentOffset(CGPoint{0, 0});  // swiped right from the first picture
    // Setting the offset does not imitate the end of a swipe, so the test calls the delegate
    // method itself; that is where the jump from copy to real picture happens.
    s->scrollViewDidEndDecelerating(*s->scrollView());
    EXPECT_EQ(x(s), 640) << "the real last picture";
    s->scrollView()->setContentOffset(CGPoint{960, 0});  // onto the copy of the first
    s->scrollViewDidEndDecelerating(*s->scrollView());
    EXPECT_EQ(x(s), 320);
}

// Three pictures give five pages, with the real ones at 320, 640 and 960 and the copy of the first
// at 1280. The strip starts at 320, is at 640 after the first step and at 960 five seconds later;
// the next step leads over 1280 back to 320.
TEST_F(AdsStripTest, TimerAdvancesAtOnceThenEveryFiveSecondsAndWraps) {
    auto s = strip(3, true);
    ASSERT_TRUE(s->timer());
    RunLoop::main().advance(1);
    EXPECT_EQ(x(s), 640) << "one step right after building";
    RunLoop::main().advance(5);
    EXPECT_EQ(x(s), 960);
    RunLoop::main().advance(5);
    EXPECT_EQ(x(s), 320) << "over the copy of the first back to the real first";
    EXPECT_EQ(s->pageControl()->currentPage(), 0);
}

TEST_F(AdsStripTest, TurningTimersOffStopsTheRunningTimer) {
    auto s = strip(3, true);
    RunLoop::main().advance(1);
    // The timer is held here so that it can still be asked after the strip has been told to stop
    // using it.
    auto timer = s->timer();
    ASSERT_TRUE(timer && timer->isValid());
    s->setUseTimers(false);
    EXPECT_FALSE(timer->isValid());
    const double before = x(s);
    // Twenty seconds would cover several five-second steps, so an unchanged offset shows that
    // nothing is running any more.
    RunLoop::main().advance(20);
    EXPECT_EQ(x(s), before);
    s->setUseTimers(true);
    RunLoop::main().advance(5.5);
    EXPECT_NE(x(s), before) << "and on again";
}

// Leaving the block drops the test's own reference, and removeFromSuperview has already dropped
// the parent's, so only the timer could still keep the strip alive. The timer is held outside the
// block so that its state can be read once the strip is gone.
TEST_F(AdsStripTest, AStripThatIsGoneIsNotKeptAliveByItsTimer) {
    Weak<OVAdsScrollView> weak;
    Ref<NSTimer> timer;
    {
        auto s = strip(3, true);
        weak = s;
        timer = s->timer();
        s->removeFromSuperview();
    }
    RunLoop::main().advance(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(timer->isValid());
}

// This delegate promises three pages but hands over no pictures, and it keeps each tapped index in
// order.
class TapRecorder : public OVAdsScrollViewDelegate {
public:
    NSInteger numberOfImageForAdsScrollView(OVAdsScrollView&) override { return 3; }
    std::vector<NSInteger> taps;
    void adsScrollViewDidTapIndex(OVAdsScrollView&, NSInteger index) override { taps.push_back(index); }
};

TEST_F(AdsStripTest, ADelegateWithoutPicturesStillGivesTappablePages) {
    auto recorder = std::make_shared<TapRecorder>();
    auto s = New<OVAdsScrollView>(CGRect{0, 0, 320, 160});
    s->setDelegate(recorder);
    root->view()->addSubview(s);
    s->buildView();
    // Three promised pages and the two copies make five image views, all of them without an image.
    EXPECT_EQ(pictureXs(s).size(), 5u);
    for (const auto& v : s->scrollView()->subviews()) EXPECT_FALSE(as<UIImageView>(v)->image());
    s->topAdsTouch(2);
    EXPECT_EQ(recorder->taps, std::vector<NSInteger>{2});
}

}  // namespace
