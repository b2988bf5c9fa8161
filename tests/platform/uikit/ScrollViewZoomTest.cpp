// Zooming scroll views: the delegate's view scales from the content's
// origin, the content size follows, the limits hold, and a pinch keeps the
// content under the fingers.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "uikit/UIScrollView.h"

namespace {

// Names the view to be scaled and counts zoom callbacks. It holds the content view itself, which
// starts out empty and must be set before zooming can work.
struct ZoomingDelegate : NSObject, UIScrollViewDelegate {
    Ref<UIView> content;
    int zooms = 0;
    Ref<UIView> viewForZoomingInScrollView(UIScrollView&) override { return content; }
    void scrollViewDidZoom(UIScrollView&) override { ++zooms; }
};

TEST(ScrollViewZoomTest, TheContentScalesWithinTheLimits) {
    auto scroll = New<UIScrollView>(CGRect{0, 0, 300, 400});
    auto delegate = New<ZoomingDelegate>();
    delegate->content = New<UIView>(CGRect{0, 0, 1000, 800});
    scroll->addSubview(delegate->content);
    // Without a delegate there is no view to scale, so the request is dropped and not kept for
    // later.
    scroll->setZoomScale(0.5);
    EXPECT_EQ(scroll->zoomScale(), 1) << "no zooming view yet";
    scroll->setDelegate(delegate);
    scroll->setMinimumZoomScale(0.25);
    scroll->setMaximumZoomScale(2);
    struct Case {
        CGFloat asked, zoom;
    };
    // The scale is held between 0.25 and 2: asking for 0.1 gives 0.25 and a content of 250 by 200,
    // and asking for 3 gives 2 and 2000 by 1600. Both frame and content size follow the scale
    // reached, not the one asked for.
    for (const Case& c : {Case{0.5, 0.5}, Case{0.1, 0.25}, Case{3, 2}}) {
        scroll->setZoomScale(c.asked);
        EXPECT_EQ(scroll->zoomScale(), c.zoom);
        EXPECT_EQ(scroll->contentSize(), (CGSize{1000 * c.zoom, 800 * c.zoom}));
        EXPECT_EQ(delegate->content->frame(), (CGRect{0, 0, 1000 * c.zoom, 800 * c.zoom}));
    }
    // One callback for each change in the loop; the dropped request before the delegate was set
    // adds none.
    EXPECT_EQ(delegate->zooms, 3);
}

TEST(ScrollViewZoomTest, APinchKeepsTheContentUnderTheFingers) {
    auto scroll = New<UIScrollView>(CGRect{0, 0, 300, 400});
    auto delegate = New<ZoomingDelegate>();
    delegate->content = New<UIView>(CGRect{0, 0, 1000, 800});
    scroll->addSubview(delegate->content);
    scroll->setDelegate(delegate);
    scroll->setMinimumZoomScale(0.5);
    scroll->setMaximumZoomScale(2);
    scroll->setZoomScale(0.5);
    scroll->setContentOffset(CGPoint{100, 50});
    // The fingers at (150, 100) on the view: content point (250, 150) at zoom 0.5, (500, 300) unzoomed.
    ASSERT_TRUE(scroll->simulatePinch(2, CGPoint{250, 150}));
    // The pinch factor multiplies the present scale, 0.5 × 2 = 1. The offset is then the scaled
    // point minus its place on the view: 500 - 150 = 350 and 300 - 100 = 200.
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{350, 200})) << "(500, 300) still at (150, 100)";
    // With the delegate gone no view can be zoomed, and the pinch reports that it did nothing.
    scroll->setDelegate({});
    EXPECT_FALSE(scroll->simulatePinch(2, CGPoint{}));
}

}  // namespace
