#pragma once
// What a scroll view tells its delegate, in this order for a drag:
// WillBeginDragging, DidScroll*, WillEndDragging (may change the target),
// DidEndDragging(decelerate), then when decelerating WillBeginDecelerating,
// DidScroll, and DidEndDecelerating once the deceleration time has passed.
// Animated offset changes end with DidEndScrollingAnimation.
#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIScrollView;
class UIView;

class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) {}
    // `velocity` is the content offset's speed in points per millisecond
    // (positive when the offset grows); `targetContentOffset` may be changed.
    virtual void scrollViewWillEndDragging(UIScrollView& /*scrollView*/, CGPoint /*velocity*/,
                                           CGPoint* /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(UIScrollView& /*scrollView*/, bool /*decelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& /*scrollView*/) {}
    virtual bool scrollViewShouldScrollToTop(UIScrollView& /*scrollView*/) { return true; }
    virtual void scrollViewDidScrollToTop(UIScrollView& /*scrollView*/) {}
    // Zooming: the content view that scales (none: the view does not zoom).
    virtual Ref<UIView> viewForZoomingInScrollView(UIScrollView& /*scrollView*/) { return nullptr; }
    virtual void scrollViewDidZoom(UIScrollView& /*scrollView*/) {}
};
