// The picture carousel: pages and dots in step with the scrolling, taps on
// the dots and the pictures, automatic scrolling on the virtual clock,
// looping, single and empty lists, and the image loader hook.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/CarouselCell.h"
#include "uikit/CarouselView.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIPageControl.h"
#include "uikit/UITestDriver.h"

namespace {

// Keeps every reported index in order, so tests can tell repeated taps from a single one.
class TapRecorder : public NSObject, public CarouselViewDelegate {
public:
    std::vector<NSInteger> taps;
    void cycleScrollViewDidSelectItemAtIndex(CarouselView&, NSInteger index) override { taps.push_back(index); }
};

// A 2 × 2 opaque image of one shade of red; different values of red give tests pictures with
// different content.
Ref<UIImage> solid(std::uint8_t red) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {red, 0, 0, 255});
    return UIImage::imageWithPixels(2, 2, rgba);
}

class CarouselTest : public ::testing::Test {
protected:
    // Members are initialised in the order written, and showInWindow needs the controller, so root
    // must stay above window.
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    Ref<CarouselView> carousel = New<CarouselView>(CGRect{0, 100, 375, 211});
    Ref<TapRecorder> recorder = New<TapRecorder>();
    UITestDriver driver;

    void SetUp() override {
        carousel->setDelegate(recorder);
        // The carousel fills window points from y = 100 to 311, and being in the window is also
        // what lets its timer run.
        root->view()->addSubview(carousel);
    }
    // The loader is shared by all carousels and may hold references to a test's local variables,
    // so it must not outlive the test that set it.
    void TearDown() override { CarouselView::setImageLoader(nullptr); }

    void show(std::vector<std::string> urls) {
        carousel->setImageURLStrings(std::move(urls));
        // The layout pass gives the cells and dots their places, which the checks and taps after
        // it rely on.
        carousel->layoutIfNeeded();
    }
    // Index in the repeated strip, not the page: with three pictures item 151 is page 1. The
    // division uses the fixture's width of 375, so it is wrong once a test resizes the carousel,
    // and a scroll in progress is cut down to the lower item.
    NSInteger item() const {
        return static_cast<NSInteger>(carousel->collectionView()->contentOffset().x / 375);
    }
    int dot() const { return carousel->pageControl()->currentPage(); }
};

TEST_F(CarouselTest, DotsFollowTheFingerAcrossTheLoop) {
    show({"a.png", "b.png", "c.png"});
    // Screens find the paging view as the first collection view among the subviews.
    Ref<UICollectionView> paging;
    for (const auto& v : carousel->subviews()) {
        // The assignment inside the condition leaves paging null when no subview matches, and the
        // assertion below then stops the test.
        if ((paging = as<UICollectionView>(v))) break;
    }
    ASSERT_EQ(paging, carousel->collectionView());
    auto flow = as<UICollectionViewFlowLayout>(paging->collectionViewLayout());
    ASSERT_TRUE(flow);
    EXPECT_DOUBLE_EQ(flow->itemSize().width, 375);
    EXPECT_EQ(paging->numberOfItemsInSection(0), 3 * CarouselView::kLoopRepeats);
    // With three pictures item 150 is a multiple of 3, so the middle shows page 0 and leaves room
    // to page both ways.
    EXPECT_EQ(item(), 150) << "starts in the middle of the loop, on page 0";
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(dot(), 0);

    struct Step {
        int delta;
        NSInteger page;
    };
    // The items visited are 151, 152, 153, 152, 151, 150 and 149. The page is the item modulo 3,
    // so 153 gives page 0 and 149 gives page 2.
    for (const Step& step : {Step{1, 1}, Step{1, 2}, Step{1, 0}, Step{-1, 2}, Step{-1, 1}, Step{-1, 0}, Step{-1, 2}}) {
        ASSERT_TRUE(paging->simulatePage(step.delta));
        // The page turn finishes on the virtual clock; the index and the dots are compared only
        // once this time has passed.
        RunLoop::main().advance(UIScrollView::kDecelerationDuration);
        EXPECT_EQ(carousel->currentIndex(), step.page);
        EXPECT_EQ(dot(), step.page);
    }
    EXPECT_EQ(item(), 149) << "past the first page backwards: the last one";
}

TEST_F(CarouselTest, ATapOnTheDotsScrollsOnePageThatWay) {
    show({"a", "b", "c"});
    // Keeps the timer from turning pages, so that every change of index comes from a tap.
    carousel->setAutoScroll(false);
    auto dots = carousel->pageControl();
    // Converting to a null view gives window coordinates, which the driver's tap points use.
    CGRect area = dots->convertRect(dots->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(area.midX(), 375.0 / 2) << "centred by default";
    ASSERT_TRUE(driver.tapPoint({area.maxX() - 3, area.midY()}));
    EXPECT_EQ(carousel->currentIndex(), 1);
    EXPECT_EQ(item(), 151);
    // The first tap goes from page 1 to 0. The second has nowhere to go: unlike a swipe, the dots
    // do not wrap round to the last page.
    ASSERT_TRUE(driver.tapPoint({area.minX() + 3, area.midY()}));
    ASSERT_TRUE(driver.tapPoint({area.minX() + 3, area.midY()}));
    EXPECT_EQ(carousel->currentIndex(), 0) << "the dots stop at the first page";
    EXPECT_TRUE(recorder->taps.empty()) << "dots are not pictures";
}

TEST_F(CarouselTest, ATapOnAPictureReportsItsPageEveryTime) {
    show({"a", "b", "c"});
    carousel->setAutoScroll(false);
    carousel->scrollToIndex(2, false);
    ASSERT_TRUE(driver.tapPoint({100, 150}));
    ASSERT_TRUE(driver.tapPoint({100, 150}));
    // Tapping the same picture twice must report twice, and the value is the page, not the item's
    // index in the strip.
    EXPECT_EQ(recorder->taps, (std::vector<NSInteger>{2, 2}));
}

TEST_F(CarouselTest, AutoScrollStepsOnTheClockAndPausesWhileDragging) {
    show({"a", "b", "c"});
    EXPECT_TRUE(carousel->isAutoScrolling());
    // Stops just short of the interval and then adds the missing 0.01, which pins the first step
    // to the full interval and no earlier.
    RunLoop::main().advance(CarouselView::kDefaultAutoScrollTimeInterval - 0.01);
    EXPECT_EQ(carousel->currentIndex(), 0);
    RunLoop::main().advance(0.01);
    EXPECT_EQ(carousel->currentIndex(), 1);
    for (NSInteger page : {2, 0, 1}) {
        RunLoop::main().advance(CarouselView::kDefaultAutoScrollTimeInterval);
        EXPECT_EQ(carousel->currentIndex(), page);
        EXPECT_EQ(dot(), page);
    }

    carousel->collectionView()->beginDragging();
    EXPECT_FALSE(carousel->isAutoScrolling());
    // Ten seconds would be enough for several steps if the timer kept running under the finger.
    RunLoop::main().advance(10);
    EXPECT_EQ(carousel->currentIndex(), 1);
    carousel->collectionView()->endDragging({});
    RunLoop::main().advance(CarouselView::kDefaultAutoScrollTimeInterval);
    EXPECT_EQ(carousel->currentIndex(), 2) << "resumes a full interval after the finger lifts";

    // The new interval counts from this call: nothing moves at 4.9 seconds, and at 5 page 2 gives
    // way to page 0.
    carousel->setAutoScrollTimeInterval(5);
    RunLoop::main().advance(4.9);
    EXPECT_EQ(carousel->currentIndex(), 2);
    RunLoop::main().advance(0.1);
    EXPECT_EQ(carousel->currentIndex(), 0);

    carousel->removeFromSuperview();
    EXPECT_FALSE(carousel->isAutoScrolling()) << "off screen: no timer";
    root->view()->addSubview(carousel);
    EXPECT_TRUE(carousel->isAutoScrolling());
    carousel->setAutoScroll(false);
    RunLoop::main().advance(10);
    EXPECT_EQ(carousel->currentIndex(), 0);
}

TEST_F(CarouselTest, TheEndOfTheStripJumpsBackToTheMiddleOrTheStart) {
    show({"a", "b", "c"});
    // Item 299 is the last of the strip, and 299 = 3 × 99 + 2 makes it page 2. The next step has
    // no item to go to, so it lands on 150, which is page 0 and keeps the sequence unbroken.
    carousel->collectionView()->setContentOffset({299 * 375.0, 0});
    EXPECT_EQ(carousel->currentIndex(), 2);
    RunLoop::main().advance(CarouselView::kDefaultAutoScrollTimeInterval);
    EXPECT_EQ(item(), 150);
    EXPECT_EQ(carousel->currentIndex(), 0);

    // Without the loop the strip holds each picture once, so item and page are the same number and
    // the position starts again at 0.
    carousel->setInfiniteLoop(false);
    carousel->layoutIfNeeded();
    EXPECT_EQ(carousel->collectionView()->numberOfItemsInSection(0), 3);
    EXPECT_EQ(item(), 0);
    std::vector<NSInteger> pages;
    for (int i = 0; i < 4; ++i) {
        RunLoop::main().advance(CarouselView::kDefaultAutoScrollTimeInterval);
        pages.push_back(carousel->currentIndex());
    }
    EXPECT_EQ(pages, (std::vector<NSInteger>{1, 2, 0, 1})) << "after the last page, the first";
}

TEST_F(CarouselTest, OnePictureOrNoneNeitherScrollsNorShowsDots) {
    auto placeholder = solid(200);
    carousel->setPlaceholderImage(placeholder);
    show({});
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    EXPECT_FALSE(carousel->backgroundImageView()->isHidden());
    EXPECT_EQ(carousel->backgroundImageView()->image(), placeholder) << "the placeholder until pictures arrive";
    EXPECT_FALSE(carousel->isAutoScrolling());
    // An empty list creates no cells at all, so the background image view is the only thing
    // showing a picture.
    EXPECT_FALSE(driver.findKind<CarouselCell>());

    show({"only"});
    EXPECT_TRUE(carousel->backgroundImageView()->isHidden());
    EXPECT_EQ(carousel->collectionView()->numberOfItemsInSection(0), 1) << "no loop for one page";
    EXPECT_FALSE(carousel->collectionView()->isScrollEnabled());
    EXPECT_FALSE(carousel->isAutoScrolling());
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    // Hiding the dots for one page is a setting of its own; turning it off shows them even though
    // the carousel still cannot scroll.
    carousel->setHidesForSinglePage(false);
    EXPECT_FALSE(carousel->pageControl()->isHidden());

    show({"a", "b"});
    EXPECT_FALSE(carousel->pageControl()->isHidden());
    // Checked with two pages, so the single-page rule cannot be what hides the dots.
    carousel->setPageControlStyle(CarouselPageControlStyle::None);
    EXPECT_TRUE(carousel->pageControl()->isHidden());
}

TEST_F(CarouselTest, RightAlignedDotsKeepTheirOffsetsAndPagesSurviveAResize) {
    show({"a", "b", "c"});
    carousel->setAutoScroll(false);
    carousel->setPageControlAlignment(CarouselPageControlAlignment::Right);
    carousel->setPageControlBottomOffset(10);
    carousel->scrollToIndex(1, false);
    carousel->layoutIfNeeded();
    CGRect dots = carousel->pageControl()->frame();
    // The test never sets a right offset, so the 10 here is the default, while the bottom 10 is
    // the value set above.
    EXPECT_DOUBLE_EQ(dots.maxX(), 375 - 10);
    EXPECT_DOUBLE_EQ(dots.maxY(), 211 - 10);

    // The scroll offset is in points and depends on the page width: item 151 lies at 56625 with a
    // width of 375 but at 62514 with 414. The offset has to be worked out again on resize, or
    // another position would show.
    carousel->setFrame(CGRect{0, 100, 414, 233});
    carousel->layoutIfNeeded();
    auto flow = as<UICollectionViewFlowLayout>(carousel->collectionView()->collectionViewLayout());
    EXPECT_EQ(flow->itemSize(), (CGSize{414, 233}));
    EXPECT_EQ(carousel->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(carousel->pageControl()->frame().maxX(), 414 - 10);
}

TEST_F(CarouselTest, PicturesComeFromTheImageLoaderWithThePlaceholderFirst) {
    auto placeholder = solid(10);
    carousel->setPlaceholderImage(placeholder);
    carousel->setAutoScroll(false);
    show({"a", "b"});
    auto cell = driver.findKind<CarouselCell>();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->imageView()->image(), placeholder) << "the default loader shows the placeholder";

    std::vector<std::string> asked;
    std::map<std::string, Ref<UIImage>> pictures{{"a", solid(100)}, {"b", solid(150)}};
    // Captures asked and pictures by reference, so it may only be called while this test's locals
    // exist. The lookup with [] would add an empty entry for an unknown URL and so clear the view.
    CarouselView::setImageLoader([&](const Ref<UIImageView>& view, const std::string& url, const Ref<UIImage>& ph) {
        asked.push_back(url);
        EXPECT_EQ(view->image(), ph) << "the placeholder shows while loading";
        view->setImage(pictures[url]);
    });
    // Showing the same URLs again must still load the cells afresh, otherwise the new loader would
    // never be asked.
    show({"a", "b"});
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(driver.findKind<CarouselCell>()->imageView()->image(), pictures["a"]);
    carousel->scrollToIndex(1, false);
    // The jump is not animated, but the cell for the new page is looked up only after a layout
    // pass has had the chance to create it.
    carousel->layoutIfNeeded();
    auto shown = carousel->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item(), 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(as<CarouselCell>(shown)->imageView()->image(), pictures["b"]);
}

}  // namespace
