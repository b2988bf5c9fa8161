// The scroll view: offsets and their limits, dragging, deceleration and
// paging on the virtual clock, animated offsets, scroll-to-top and the
// delegate's order of callbacks.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "ListTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UITestDriver.h"

namespace {

using Strings = std::vector<std::string>;

// The scroll view can move from 0 to 1520 (2000 - 480). The recorder is its delegate and notes
// callbacks as text with the offset at that moment; take() hands over what was noted and starts
// afresh, so a test can check one step at a time.
class ScrollViewTest : public ::testing::Test {
protected:
    Ref<UIScrollView> scroll = New<UIScrollView>(CGRect{0, 0, 320, 480});
    Ref<ScrollRecorder<>> recorder = std::make_shared<ScrollRecorder<>>();
    void SetUp() override {
        scroll->setContentSize({320, 2000});
        scroll->setDelegate(recorder);
    }
};

TEST_F(ScrollViewTest, OffsetLimitsFollowContentSizeInsetsAndBounds) {
    // The minimum is minus the left and top insets. The maximum is content plus right or bottom
    // inset minus the view's size, and never less than the minimum: 2000 + 49 - 480 = 1569 and 960
    // + 20 - 320 = 660, while 100 - 480 gives 0.
    struct Case {
        CGSize content;
        UIEdgeInsets inset;
        CGPoint min, max;
    } cases[] = {
        {{320, 2000}, {}, {0, 0}, {0, 1520}},
        {{320, 100}, {}, {0, 0}, {0, 0}},             // shorter than the view
        {{320, 2000}, {64, 0, 49, 0}, {0, -64}, {0, 1569}},
        {{960, 480}, {0, 10, 0, 20}, {-10, 0}, {660, 0}},
    };
    for (const auto& c : cases) {
        scroll->setContentSize(c.content);
        scroll->setContentInset(c.inset);
        EXPECT_EQ(scroll->minimumContentOffset(), c.min);
        EXPECT_EQ(scroll->maximumContentOffset(), c.max);
    }
}

TEST_F(ScrollViewTest, ContentOffsetIsTheBoundsOriginAndMovesSubviews) {
    auto root = New<UIView>(CGRect{0, 0, 320, 480});
    root->addSubview(scroll);
    auto child = New<UIView>(CGRect{0, 600, 10, 10});
    scroll->addSubview(child);
    // Scrolling moves the bounds origin and leaves the child's frame alone: a child at y 600 seen
    // from offset 500 appears at 100 in the parent.
    scroll->setContentOffset({0, 500});
    EXPECT_EQ(scroll->bounds().origin, (CGPoint{0, 500}));
    EXPECT_EQ(child->convertPoint(CGPoint{0, 0}, root.get()), (CGPoint{0, 100}));
    EXPECT_EQ(child->convertPointToWindow({0, 0}), (CGPoint{0, 100}));
    EXPECT_EQ(recorder->take(), Strings{"didScroll 0,500"});
    scroll->setContentOffset({0, 500});
    EXPECT_TRUE(recorder->take().empty()) << "an unchanged offset does not scroll";
}

TEST_F(ScrollViewTest, OffsetObserversSeeEveryChangeBeforeTheDelegate) {
    std::vector<std::string> seen;
    // Only the address of this variable matters: it is the key under which the observer is added
    // and later removed.
    int owner = 0;
    // Notes the old and new offset and how many delegate events exist at that moment. The first
    // change sees 0, so didScroll has not been sent yet. Before the second there are 2, the first
    // didScroll and willBeginDragging, and again not the didScroll of the same change.
    scroll->addContentOffsetObserver(&owner, [&](UIScrollView& v, CGPoint old) {
        seen.push_back(std::to_string(int(old.y)) + "->" + std::to_string(int(v.contentOffset().y)) + " after " +
                       std::to_string(recorder->events.size()));
    });
    scroll->setContentOffset({0, 100});
    scroll->simulateDrag({0, 50});
    EXPECT_EQ(seen, (Strings{"0->100 after 0", "100->50 after 2"}));
    scroll->removeContentOffsetObserver(&owner);
    scroll->setContentOffset({0, 0});
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ScrollViewTest, FlingDeceleratesAndEndsOnTheClock) {
    // The second argument is the finger's velocity. Finger and offset run in opposite directions,
    // so -100 gives offset 100, and the projection of 250 makes the target 350. The offset jumps
    // there at the release; just the end of the deceleration waits for the clock.
    ASSERT_TRUE(scroll->simulateDrag({0, -100}, {0, -500}));
    // The finger moved up 100: offset 100; the release projects 500 × 0.5 further.
    EXPECT_EQ(recorder->take(), (Strings{"willBeginDragging 0,0", "didScroll 0,100", "willEndDragging 0,100",
                                         "didEndDragging decelerate 0,100", "willBeginDecelerating 0,100",
                                         "didScroll 0,350"}));
    EXPECT_TRUE(scroll->isDecelerating());
    // The two steps stop 0.01 before the end and 0.01 after it, so the callback is pinned to the
    // duration and not merely to some later time.
    RunLoop::main().advance(UIScrollView::kDecelerationDuration - 0.01);
    EXPECT_TRUE(recorder->events.empty());
    RunLoop::main().advance(0.02);
    EXPECT_EQ(recorder->take(), Strings{"didEndDecelerating 0,350"});
    EXPECT_FALSE(scroll->isDecelerating());
}

// With no velocity and an offset inside the limits there is nothing left to move, so the sequence
// ends with a plain didEndDragging and no later callback.
TEST_F(ScrollViewTest, ReleaseAtRestDoesNotDecelerate) {
    scroll->simulateDrag({0, -40});
    EXPECT_EQ(recorder->take(), (Strings{"willBeginDragging 0,0", "didScroll 0,40", "willEndDragging 0,40",
                                         "didEndDragging 0,40"}));
    RunLoop::main().advance(1);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(ScrollViewTest, FlingStopsAtTheEndOfTheContent) {
    scroll->setContentOffset({0, 1400});
    recorder->take();
    // Half of 3000 from offset 1400 would project to 2900, so the target is cut to the maximum of
    // 1520.
    scroll->simulateFling({0, -3000});
    RunLoop::main().advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 1520);
}

TEST_F(ScrollViewTest, PullingBeyondTheTopBouncesBackUnlessTheDelegateHoldsItOpen) {
    // Released without velocity, but at -80, outside the limits. The way back to 0 counts as a
    // deceleration, which is why didEndDragging says so here.
    scroll->simulateDrag({0, 80});
    EXPECT_EQ(recorder->take(), (Strings{"willBeginDragging 0,0", "didScroll 0,-80", "willEndDragging 0,-80",
                                         "didEndDragging decelerate 0,-80", "willBeginDecelerating 0,-80",
                                         "didScroll 0,0"}));
    // A refresh header makes room for itself when released far enough.
    recorder->onEndDragging = [](UIScrollView& v) {
        // Runs in the end-of-drag callback. At -80 the condition holds and the new top inset moves
        // the minimum offset to -60, so the bounce comes to rest there and not at 0.
        if (v.contentOffset().y < -60) v.setContentInset({60, 0, 0, 0});
    };
    scroll->simulateDrag({0, 80});
    RunLoop::main().advance(1);
    EXPECT_EQ(scroll->contentOffset().y, -60);
}

TEST_F(ScrollViewTest, WithoutBouncingTheDragStopsAtTheEdges) {
    scroll->setBounces(false);
    // Without bouncing, the limits hold during the drag too: pulling down at the top stays at 0,
    // and a pull far past the end stops at 1520.
    scroll->simulateDrag({0, 80});
    EXPECT_EQ(scroll->contentOffset().y, 0);
    scroll->simulateDrag({0, -5000});
    EXPECT_EQ(scroll->contentOffset().y, 1520);
}

TEST_F(ScrollViewTest, OnlyScrollableAxesMove) {
    scroll->simulateDrag({-50, -50});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 50})) << "content as wide as the view";
    // The content is exactly as wide as the view, so x has no range and ignored the first drag.
    // This switch lets the axis move beyond its edge, but the range is still 0 to 0, so the
    // release brings x back.
    scroll->setAlwaysBounceHorizontal(true);
    scroll->beginDragging();
    scroll->dragTo({50, 50});
    EXPECT_EQ(scroll->contentOffset().x, 50) << "beyond the edge while dragging";
    scroll->endDragging({});
    EXPECT_EQ(scroll->contentOffset().x, 0) << "and back on release";
}

TEST_F(ScrollViewTest, PagingSnapsToPageMultiples) {
    // Three pages of 320 side by side, with a largest offset of 640. The steps repeat at both ends
    // to show that paging past the first or last page stays put.
    scroll->setContentSize({960, 480});
    scroll->setPagingEnabled(true);
    struct Step {
        int delta;
        CGFloat expected;
    } steps[] = {{1, 320}, {1, 640}, {1, 640}, {-1, 320}, {-1, 0}, {-1, 0}};
    for (const auto& s : steps) {
        scroll->simulatePage(s.delta);
        // Lets one page turn finish before the next begins.
        RunLoop::main().advance(1);
        EXPECT_EQ(scroll->contentOffset().x, s.expected) << "after paging by " << s.delta;
    }
    // Slow drags: less than half a page comes back, more goes on.
    scroll->simulateDrag({-150, 0});
    EXPECT_EQ(scroll->contentOffset().x, 0);
    // Half a page is 160, so a drag of 150 falls back to 0 and one of 170 goes on to 320.
    scroll->simulateDrag({-170, 0});
    EXPECT_EQ(scroll->contentOffset().x, 320);
    // A fast flick still moves one page only.
    scroll->simulateFling({-20000, 0});
    EXPECT_EQ(scroll->contentOffset().x, 640);
}

TEST_F(ScrollViewTest, DelegateMayRetargetTheRelease) {
    // The delegate's target replaces the projected one. A velocity of 100 alone would add 50
    // points, nowhere near 700.
    recorder->retarget = CGPoint{0, 700};
    scroll->simulateFling({0, -100});
    RunLoop::main().advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 700);
}

TEST_F(ScrollViewTest, NewDragStopsDecelerationWithoutEndingIt) {
    scroll->simulateFling({0, -1000});
    // This drag begins while the fling is still decelerating, and the pending end callback must be
    // dropped. The drag itself ends at rest inside the limits, so it starts no deceleration that
    // could send one of its own.
    scroll->simulateDrag({0, -10});
    RunLoop::main().advance(1);
    for (const auto& e : recorder->events) EXPECT_EQ(e.find("didEndDecelerating"), std::string::npos) << e;
}

TEST_F(ScrollViewTest, AnimatedOffsetEndsAfterTheAnimationTime) {
    // The offset and its didScroll arrive at once, even when animated. What waits for the
    // animation time is didEndScrollingAnimation.
    scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(recorder->take(), Strings{"didScroll 0,300"});
    RunLoop::main().advance(UIScrollView::kScrollAnimationDuration - 0.01);
    EXPECT_TRUE(recorder->events.empty());
    RunLoop::main().advance(0.02);
    EXPECT_EQ(recorder->take(), Strings{"didEndScrollingAnimation 0,300"});
    scroll->setContentOffset({0, 300}, true);
    RunLoop::main().advance(1);
    EXPECT_TRUE(recorder->events.empty()) << "no animation to an unchanged offset";
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesTheLeastNeeded) {
    // The rect ends at 1000, below the view, so its bottom edge is aligned: 1000 - 480 = 520. The
    // next rect lies within 520 to 1000 and moves nothing. The last one starts above the view, so
    // its top edge is aligned at 100.
    scroll->scrollRectToVisible({0, 900, 320, 100}, false);
    EXPECT_EQ(scroll->contentOffset().y, 520);
    scroll->scrollRectToVisible({0, 600, 320, 100}, false);
    EXPECT_EQ(scroll->contentOffset().y, 520) << "already visible";
    scroll->scrollRectToVisible({0, 100, 320, 50}, false);
    EXPECT_EQ(scroll->contentOffset().y, 100);
}

TEST_F(ScrollViewTest, ScrollToTopAsksTheViewAndTheDelegate) {
    scroll->setContentInset({64, 0, 0, 0});
    scroll->setContentOffset({0, 800});
    // Drops the didScroll of the setup, so that the final check also proves that the two refused
    // attempts scrolled nothing.
    recorder->take();
    scroll->setScrollsToTop(false);
    EXPECT_FALSE(scroll->simulateScrollToTop());
    scroll->setScrollsToTop(true);
    recorder->allowTop = false;
    EXPECT_FALSE(scroll->simulateScrollToTop());
    recorder->allowTop = true;
    // The top is the minimum offset, which the inset of 64 puts at -64, not 0.
    EXPECT_TRUE(scroll->simulateScrollToTop());
    RunLoop::main().advance(1);
    EXPECT_EQ(recorder->take(), (Strings{"didScroll 0,-64", "didScrollToTop 0,-64"}));
}

TEST_F(ScrollViewTest, DisabledScrollingIgnoresDrags) {
    scroll->setScrollEnabled(false);
    // The drag is refused as a whole, velocity included, and the pan recogniser is switched off
    // along with scrolling.
    EXPECT_FALSE(scroll->simulateDrag({0, -100}, {0, -100}));
    EXPECT_FALSE(scroll->panGestureRecognizer()->isEnabled());
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

// A bare view that accepts first responder status, enough to stand for a text field that has the
// keyboard.
class Field : public UIView {
public:
    bool canBecomeFirstResponder() const override { return true; }
};

TEST_F(ScrollViewTest, DraggingDismissesTheKeyboardWhenAsked) {
    auto field = New<Field>();
    scroll->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    scroll->simulateDrag({0, -10});
    EXPECT_TRUE(field->isFirstResponder()) << "mode None";
    // The dismiss mode starts as None, which is why the first drag leaves the field alone. With
    // OnDrag, starting a drag inside the scroll view takes first responder away from its subview.
    scroll->setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::OnDrag);
    scroll->simulateDrag({0, -10});
    EXPECT_FALSE(field->isFirstResponder());
}

TEST(ScrollViewFingerTest, FingerDragThroughTheDriverScrollsTheContent) {
    auto root = New<UIViewController>();
    auto window = showInWindow(root);
    auto scroll = New<UIScrollView>(CGRect{0, 0, 320, 480});
    scroll->setContentSize({320, 2000});
    auto recorder = std::make_shared<ScrollRecorder<>>();
    scroll->setDelegate(recorder);
    root->view()->addSubview(scroll);
    UITestDriver driver;
    // Goes through touches and the pan recogniser instead of the simulate calls above. The finger
    // moves up 200 in four steps of 50, and its speed at release may add to that, hence a lower
    // bound and not an exact offset.
    ASSERT_TRUE(driver.drag({{160, 400}, {160, 350}, {160, 300}, {160, 250}, {160, 200}}));
    EXPECT_EQ(recorder->events.front(), "willBeginDragging 0,0");
    EXPECT_GE(scroll->contentOffset().y, 200) << "content follows the finger, then decelerates onward";
    RunLoop::main().advance(1);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FALSE(scroll->isDecelerating());
}

}  // namespace
