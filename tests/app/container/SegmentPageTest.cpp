// The segment page controller: the header that slides with the current
// page's list, the bar, swipes, taps and re-insetting.
#include <gtest/gtest.h>

#include "app/container/ContainerTestSupport.h"
#include "container/OVSegmentPageViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "layout/LayoutConstraint.h"
#include "support/ViewShots.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITestDriver.h"

namespace {

// One object is both the page and its segment delegate, so a test can hand the same pointers to
// the container and later compare them with its current page. The bar's title is the page's own
// title.
class SegmentTestPage : public LoggingPage, public OVSegmentPageViewControllerDelegate {
public:
    // The image defaults to nothing, so pages built by make() have none, and the image segment
    // test depends on that.
    SegmentTestPage(std::string name, std::vector<std::string>* log, std::optional<std::string> image = std::nullopt)
        : LoggingPage(std::move(name), log, true), image_(std::move(image)) {}
    std::string segmentTitle() override { return title(); }
    std::optional<std::string> segmentImage() override { return image_; }

private:
    std::optional<std::string> image_;
};

class SegmentPageTest : public ::testing::Test {
protected:
    // Builds three pages and sets the sizes and type before the container is shown, because a
    // header height set afterwards does not reach the list insets until a reload. With the
    // defaults each list is inset by 200 + 44 = 244.
    void make(double header = 200, double bar = 44, std::int64_t type = 0, bool needChangeOrigin = false) {
        std::vector<Ref<UIViewController>> pages;
        for (const char* t : {"关注", "粉丝", "访客"}) {
            auto page = New<SegmentTestPage>(t, &log);
            pagesMade.push_back(page);
            pages.push_back(page);
        }
        container = New<OVSegmentPageViewController>(pages, needChangeOrigin);
        container->setHeaderHeight(header);
        container->setSegmentHeight(bar);
        container->setSegmentType(type);
        window = showContainerInWindow(container);
    }
    Ref<UIScrollView> list(std::size_t i) { return pagesMade[i]->list(); }
    // Runs from 0, with the header fully shown, down to minus the header height, when it has slid
    // out completely.
    double headerTop() { return container->headerTopConstraint()->constant(); }
    // The width of one page in the pager, so page i rests at the horizontal offset i * width().
    CGFloat width() { return container->scrollView()->bounds().width(); }

    std::vector<std::string> log;
    std::vector<Ref<SegmentTestPage>> pagesMade;
    Ref<OVSegmentPageViewController> container;
    Ref<UIWindow> window;
    UITestDriver driver;
};

TEST_F(SegmentPageTest, HeaderSlidesUpWithTheCurrentList) {
    make();
    auto current = list(0);
    EXPECT_EQ(current->contentInset().top, 244);
    EXPECT_EQ(current->contentOffset().y, -244);
    EXPECT_EQ(headerTop(), 0) << "the header is fully shown";
    EXPECT_EQ(container->currentDisplayController(), pagesMade[0]);
    struct Step {
        double offset;
        double top;
    };
    // The top is -(offset + 244), held between -200 and 0. An offset of -100 gives -144; 0 would
    // give -244 and stops at -200; -300, a pull past the top, would give 56 and stops at 0.
    for (const Step& s : {Step{-100, -144}, Step{0, -200}, Step{300, -200}, Step{-300, 0}}) {
        current->setContentOffset({0, s.offset});
        EXPECT_EQ(headerTop(), s.top) << s.offset;
    }
    current->setContentOffset({0, 0});
    // The constraint's new constant reaches the frames only in a layout pass. With the header at
    // -200 and 200 high, the bar below it lands at 0.
    window->layoutIfNeeded();
    EXPECT_EQ(container->segmentControl()->frame().origin.y, 0) << "the bar sits at the top";
    EXPECT_FALSE(writeViewShot(window, "segment_page_header_hidden").empty());
}

TEST_F(SegmentPageTest, WithoutHeaderListsAreInsetByTheBarOnly) {
    make(0, 30);
    EXPECT_EQ(list(0)->contentInset().top, 30);
    // A header of height 0 has no distance to slide, so even a list scrolled well past its top
    // leaves the constant alone.
    list(0)->setContentOffset({0, 200});
    EXPECT_EQ(headerTop(), 0) << "the header never moves";
}

TEST_F(SegmentPageTest, TappingASegmentPagesAtOnceAndMakesThatPageCurrentAtItsTop) {
    make();
    // Scrolls the third list away from its top while it is not the current one, so the -244
    // checked after the tap has to come from the page change.
    list(2)->setContentOffset({0, 100});
    auto bar = container->segmentControl();
    const CGRect third = bar->segmentFrames()[2];
    // The segment frames are in the bar's own coordinates and the driver taps in window
    // coordinates, hence the conversion.
    ASSERT_TRUE(driver.tapPoint(bar->convertPointToWindow({third.midX(), third.midY()})));
    // Read straight after the tap with no waiting: an animated move would not have arrived yet.
    EXPECT_EQ(container->scrollView()->contentOffset().x, 2 * width());
    EXPECT_EQ(container->currentDisplayController(), pagesMade[2]);
    EXPECT_EQ(list(2)->contentOffset().y, -244) << "back at its top";
    EXPECT_EQ(pagesMade[0]->parentViewController(), nullptr) << "only the current page is a child";
    EXPECT_EQ(pagesMade[2]->parentViewController(), container);
}

TEST_F(SegmentPageTest, DuringASwipeTheBarFollowsTheNearestPage) {
    make();
    auto pager = container->scrollView();
    pager->beginDragging();
    // The nearest page is the offset divided by the width, rounded: 0.4 stays on segment 0 and 0.6
    // selects segment 1.
    pager->dragTo({width() * 0.4, 0});
    EXPECT_EQ(container->segmentControl()->selectedSegmentIndex(), 0);
    pager->dragTo({width() * 0.6, 0});
    EXPECT_EQ(container->segmentControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(container->currentDisplayController(), pagesMade[0]) << "the page changes when the swipe ends";
    pager->endDragging({-500, 0});
    // Lets the paging motion run out, since the current page is replaced only once the pager has
    // come to rest.
    driver.wait(0.55);
    EXPECT_EQ(container->currentDisplayController(), pagesMade[1]);
}

TEST_F(SegmentPageTest, ASwipeBackToTheSamePageLeavesItsListWhereItWas) {
    make();
    list(0)->setContentOffset({0, 120});
    // Drops whatever was logged while the screen was built, so an entry found at the end can only
    // come from the swipe.
    log.clear();
    container->scrollView()->simulateDrag({-40, 0});  // too little to change the page
    driver.wait(0.55);
    EXPECT_EQ(container->currentDisplayController(), pagesMade[0]);
    // A real page change would have put the list back to -244, as a tap on a segment does.
    EXPECT_EQ(list(0)->contentOffset().y, 120);
    EXPECT_EQ(headerTop(), -200);
    EXPECT_TRUE(log.empty()) << "no re-attaching";
}

TEST_F(SegmentPageTest, ImageSegmentsWithoutAnImageGetAnEmptyOne) {
    // Type 1 makes the bar ask the pages for images, and these pages return none. The segment must
    // still hold an image object, of size zero, rather than null.
    make(200, 44, 1);
    auto bar = container->segmentControl();
    ASSERT_EQ(bar->numberOfSegments(), 3u);
    auto image = bar->imageForSegmentAtIndex(1);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (CGSize{0, 0}));
}

TEST_F(SegmentPageTest, ReinsettingFollowsANewHeaderHeight) {
    make();
    // Valid indexes are 0 to 2, so 3 is the first one out of range and must be ignored.
    container->reloadIndexStreachView(3);  // past the pages: nothing
    container->setHeaderHeight(100);
    EXPECT_EQ(list(1)->contentInset().top, 244) << "insets wait for a reload";
    container->reloadAllStreachView();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(list(i)->contentInset().top, 144) << i;
    // The new inset is 100 + 44 = 144. A list resting at its old top of -244 is moved to -144, so
    // it still rests at its top.
    EXPECT_EQ(list(0)->contentOffset().y, -144);
    window->layoutIfNeeded();
    EXPECT_EQ(container->headerView()->frame().height(), 100);
}

TEST_F(SegmentPageTest, DrawnSegmentsShowTitleUnderIcon) {
    // Two by two pixels of four bytes each make the 16 bytes.
    auto image = OVSegmentPageViewController::imageWithTitle(
        "访客", UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 255)), UIColor::blackColor());
    ASSERT_TRUE(image);
    EXPECT_GT(image->size().width, 2) << "as wide as the title";
    EXPECT_GT(image->size().height, 2 + 5) << "the title under the icon";
}

TEST_F(SegmentPageTest, ALandscapeTripHoldsThePagerWhereItWas) {
    make(200, 44, 0, true);
    auto app = UIApplication::sharedApplication();
    // Moves to the second page first, so the remembered offset differs from the zero it would have
    // if nothing had been stored.
    container->scrollView()->setContentOffset({width(), 0});
    app->setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight);
    EXPECT_TRUE(container->isChangeOrigin());
    EXPECT_EQ(container->currentOffset(), (CGPoint{width(), 0}));
    app->setStatusBarOrientation(UIInterfaceOrientation::Portrait);
    EXPECT_FALSE(container->isChangeOrigin()) << "the pager was not pushed to its last page";
}

}  // namespace
