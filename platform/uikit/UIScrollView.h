#pragma once
// A view whose bounds origin is the content offset: content size, insets,
// paging, bouncing, scroll-to-top and the delegate callbacks of dragging and
// deceleration.
//
// Time: like view animations, every offset change applies at once; what
// the platform spreads over time ends on the main run loop's clock. An
// animated setContentOffset ends (DidEndScrollingAnimation) after
// kScrollAnimationDuration; a drag released with a target different from
// the offset decelerates: the offset moves to the target at once and
// DidEndDecelerating follows after kDecelerationDuration. A new drag during
// a deceleration stops it without DidEndDecelerating.
//
// Dragging: a pan recogniser on the view drives it as a finger would; the
// simulate* methods run the same steps directly for the test driver. While
// dragging with bounces on, the offset may go beyond the edges (pull to
// refresh reads that); on release it comes back within them.
#include <vector>

#include "uikit/UIScrollViewDelegate.h"
#include "uikit/UIView.h"

class UIPanGestureRecognizer;

enum class UIScrollViewKeyboardDismissMode { None, OnDrag, Interactive };
enum class UIScrollViewIndicatorStyle { Default, Black, White };

class UIScrollView : public UIView {
public:
    static constexpr double kScrollAnimationDuration = 0.3;
    static constexpr double kDecelerationDuration = 0.5;
    // A released drag travels velocity × this (seconds) before it stops.
    static constexpr double kDecelerationProjection = 0.5;

    explicit UIScrollView(const CGRect& frame = CGRect());
    ~UIScrollView() override;

    // --- Content --------------------------------------------------------------
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    // Moves the bounds origin; DidScroll when it changed. Not clamped.
    void setContentOffset(CGPoint offset);
    // Animated: the offset is set at once and DidEndScrollingAnimation
    // follows after kScrollAnimationDuration (nothing when unchanged).
    void setContentOffset(CGPoint offset, bool animated);
    UIEdgeInsets contentInset() const { return contentInset_; }
    // Leaves the offset alone (pull-to-refresh headers rely on that).
    void setContentInset(const UIEdgeInsets& insets);
    UIEdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const UIEdgeInsets& insets) { indicatorInsets_ = insets; }
    // Scrolls the least needed to show the rectangle (content coordinates).
    void scrollRectToVisible(const CGRect& rect, bool animated);
    // The offsets the content may rest at: top-left (−inset) and the largest
    // offset that still shows the end of the content.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

    // --- Behaviour ------------------------------------------------------------
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool on) { directionalLock_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
    UIScrollViewIndicatorStyle indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(UIScrollViewIndicatorStyle style) { indicatorStyle_ = style; }
    void flashScrollIndicators() {}
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    UIScrollViewKeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(UIScrollViewKeyboardDismissMode mode) { keyboardDismissMode_ = mode; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool on) { delaysContentTouches_ = on; }
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool on) { canCancelContentTouches_ = on; }

    // --- Zooming --------------------------------------------------------------
    // The delegate's viewForZoomingInScrollView is scaled by the zoom (its
    // frame starts at the content's origin) and the content size follows it.
    CGFloat minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(CGFloat scale) { minimumZoomScale_ = scale; }
    CGFloat maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(CGFloat scale) { maximumZoomScale_ = scale; }
    CGFloat zoomScale() const { return zoomScale_; }
    // Clamped to the limits; without a zooming view nothing changes.
    void setZoomScale(CGFloat scale);
    // A pinch by `factor` about a point of the view's bounds: the content
    // under the point stays under it. False without a zooming view.
    bool simulatePinch(CGFloat factor, CGPoint center);

    // --- State ----------------------------------------------------------------
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // Observing the content offset (what key-value observation of
    // "contentOffset" gives on the platform): the block runs on every change
    // with the old offset, before scrollViewDidScroll. `owner` identifies the
    // observer for removal.
    using OffsetObserver = std::function<void(UIScrollView& scrollView, CGPoint oldOffset)>;
    void addContentOffsetObserver(const void* owner, OffsetObserver observer);
    void removeContentOffsetObserver(const void* owner);
    // The same for `contentSize` (pull-to-refresh footers follow the end of
    // the content): the block runs on every change with the old size.
    using SizeObserver = std::function<void(UIScrollView& scrollView, CGSize oldSize)>;
    void addContentSizeObserver(const void* owner, SizeObserver observer);
    void removeContentSizeObserver(const void* owner);

    Ref<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UIScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const Ref<UIPanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

    // --- Driver hooks ---------------------------------------------------------
    // A finger drag: moves the content with the finger by `translation`
    // (finger movement, so content offset −translation) and lifts it with
    // `velocity` (finger speed, points per second). False when scrolling is
    // off.
    bool simulateDrag(CGPoint translation, CGPoint velocity = {});
    // A quick flick with the finger moving at `velocity` (points per second).
    bool simulateFling(CGPoint velocity);
    // A swipe of half a page towards the next (delta 1) or previous (−1)
    // page along the scrolling axis, released with a flick; with paging on
    // it lands on that page.
    bool simulatePage(int delta);
    // A tap on the status bar: scrolls to the top when scrollsToTop and the
    // delegate agree. False when nothing happened.
    bool simulateScrollToTop();

    // Step-wise drag, used by the pan recogniser and simulateDrag.
    void beginDragging();
    void dragTo(CGPoint offset);
    void endDragging(CGPoint fingerVelocity);

protected:
    void didInit() override;
    // Hook for subclasses after every offset change (before DidScroll).
    virtual void contentOffsetDidChange() {}

private:
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    CGPoint clampOffset(CGPoint offset) const;
    // Where a release would come to rest, before clamping to the limits.
    CGPoint targetOffsetFor(CGPoint offsetVelocity) const;
    void finishDeceleration();
    void handlePan(UIPanGestureRecognizer& pan);

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    UIEdgeInsets indicatorInsets_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool directionalLock_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    UIScrollViewIndicatorStyle indicatorStyle_ = UIScrollViewIndicatorStyle::Default;
    bool scrollsToTop_ = true;
    UIScrollViewKeyboardDismissMode keyboardDismissMode_ = UIScrollViewKeyboardDismissMode::None;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;
    CGFloat minimumZoomScale_ = 1;
    CGFloat maximumZoomScale_ = 1;
    CGFloat zoomScale_ = 1;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    CGPoint dragStartOffset_;
    RunLoop::TaskId decelerationTask_ = 0;
    RunLoop::TaskId animationTask_ = 0;
    Weak<UIScrollViewDelegate> delegate_;
    Ref<UIPanGestureRecognizer> pan_;
    std::vector<std::pair<const void*, OffsetObserver>> offsetObservers_;
    std::vector<std::pair<const void*, SizeObserver>> sizeObservers_;
};
