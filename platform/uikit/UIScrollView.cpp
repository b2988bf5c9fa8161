/*
 * Scrolls by moving the origin of the view's bounds: setContentOffset changes it and tells the
 * observers and the delegate. The pan recogniser, or a simulate call in place of a finger, runs
 * beginDragging, dragTo and endDragging in that order. Offsets jump straight to their final value,
 * and delayed run-loop tasks later report the end of a deceleration or an animated scroll. Zooming
 * scales a view named by the delegate and sets the content size to match.
 */
#include "uikit/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "uikit/UIPanGestureRecognizer.h"

namespace {
constexpr double kFlickTime = 0.05;    // how long a simulated flick moves the finger
constexpr CGFloat kRestingSpeed = 1;   // points per second below which a release does not page
}  // namespace

UIScrollView::UIScrollView(const CGRect& frame) : UIView(frame) {}

UIScrollView::~UIScrollView() {
    // Both tasks hold the view weakly, so cancelling only spares the run loop a callback with
    // nothing left to do.
    if (decelerationTask_) RunLoop::main().cancel(decelerationTask_);
    if (animationTask_) RunLoop::main().cancel(animationTask_);
}

void UIScrollView::didInit() {
    UIView::didInit();
    setClipsToBounds(true);
    pan_ = New<UIPanGestureRecognizer>();
    pan_->setCancelsTouchesInView(true);
    pan_->setDelaysTouchesEnded(false);
    // The view owns pan_, so the handler must not hold the view strongly; that cycle would keep
    // both alive.
    Weak<UIScrollView> weak = weakSelf<UIScrollView>();
    pan_->addTarget(weak, [weak](UIGestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->handlePan(static_cast<UIPanGestureRecognizer&>(recognizer));
    });
    addGestureRecognizer(pan_);
}

void UIScrollView::setContentSize(CGSize size) {
    if (size == contentSize_) return;
    CGSize old = contentSize_;
    // Stored before the observers run, so they read the new size from the view and get the old one
    // as an argument.
    contentSize_ = size;
    auto observers = sizeObservers_;  // an observer may remove itself
    for (const auto& [owner, observer] : observers) observer(*this, old);
}

void UIScrollView::addContentSizeObserver(const void* owner, SizeObserver observer) {
    if (observer) sizeObservers_.emplace_back(owner, std::move(observer));
}

void UIScrollView::removeContentSizeObserver(const void* owner) {
    std::erase_if(sizeObservers_, [owner](const auto& entry) { return entry.first == owner; });
}

void UIScrollView::setContentOffset(CGPoint offset) {
    CGRect b = bounds();
    // Setting the current offset tells no one, which also stops an observer that sets the same
    // offset from recursing.
    if (b.origin == offset) return;
    setBounds({offset, b.size});
    // The hook runs first, then the observers with the old offset, then the delegate.
    contentOffsetDidChange();
    auto observers = offsetObservers_;  // an observer may remove itself
    for (const auto& [owner, observer] : observers) observer(*this, b.origin);
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void UIScrollView::addContentOffsetObserver(const void* owner, OffsetObserver observer) {
    if (observer) offsetObservers_.emplace_back(owner, std::move(observer));
}

void UIScrollView::removeContentOffsetObserver(const void* owner) {
    std::erase_if(offsetObservers_, [owner](const auto& entry) { return entry.first == owner; });
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    // An animated call to the current offset posts no task, so scrollViewDidEndScrollingAnimation
    // does not follow it.
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    // An animation replaced by a newer one does not report its end; only the last one does.
    if (animationTask_) RunLoop::main().cancel(animationTask_);
    setContentOffset(offset);
    Weak<UIScrollView> weak = weakSelf<UIScrollView>();
    animationTask_ = RunLoop::main().postAfter(kScrollAnimationDuration, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the delegate is told, because the delegate may start another animated
        // scroll that stores a new task here.
        self->animationTask_ = 0;
        if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
    });
}

void UIScrollView::setContentInset(const UIEdgeInsets& insets) { contentInset_ = insets; }

// + 0.0 turns −0 into 0 for insets of 0.
CGPoint UIScrollView::minimumContentOffset() const { return {-contentInset_.left + 0.0, -contentInset_.top + 0.0}; }

CGPoint UIScrollView::maximumContentOffset() const {
    CGPoint min = minimumContentOffset();
    CGSize size = bounds().size;
    // Content 1000 high with a bottom inset of 50 in a view 600 high can scroll to 450. Content
    // 300 high would give -250, so the minimum is used instead, which also keeps the range valid
    // for clampOffset.
    return {std::max(min.x, contentSize_.width + contentInset_.right - size.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - size.height)};
}

CGPoint UIScrollView::clampOffset(CGPoint offset) const {
    CGPoint min = minimumContentOffset(), max = maximumContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated) {
    CGRect visible = bounds();
    CGPoint offset = visible.origin;
    // Moves only as far as needed: with 0..100 visible, a rectangle at 150..180 gives offset 80.
    // The leading edge is tested second and wins when the rectangle is too wide: 150..300 first
    // gives 200, then 150.
    if (rect.maxX() > visible.maxX()) offset.x = rect.maxX() - visible.width();
    if (rect.minX() < offset.x) offset.x = rect.minX();
    if (rect.maxY() > visible.maxY()) offset.y = rect.maxY() - visible.height();
    if (rect.minY() < offset.y) offset.y = rect.minY();
    setContentOffset(clampOffset(offset), animated);
}

void UIScrollView::setScrollEnabled(bool on) {
    scrollEnabled_ = on;
    // pan_ is made in didInit, so this must not run before it.
    pan_->setEnabled(on);
}

bool UIScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ ||
           contentSize_.width + contentInset_.left + contentInset_.right > bounds().size.width;
}

bool UIScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ ||
           contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().size.height;
}

// --- Dragging -------------------------------------------------------------------

void UIScrollView::beginDragging() {
    if (decelerationTask_) RunLoop::main().cancel(decelerationTask_);
    if (animationTask_) RunLoop::main().cancel(animationTask_);
    // The new drag takes over from a pending deceleration or animation, whose end callback then
    // does not come.
    decelerationTask_ = animationTask_ = 0;
    decelerating_ = false;
    tracking_ = dragging_ = true;
    // Drag positions are computed from this offset and the whole translation, so a clamped move
    // leaves no error behind for the next one.
    dragStartOffset_ = contentOffset();
    if (keyboardDismissMode_ != UIScrollViewKeyboardDismissMode::None) {
        if (auto responder = UIResponder::currentFirstResponder()) responder->resignFirstResponder();
    }
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
}

void UIScrollView::dragTo(CGPoint offset) {
    if (!dragging_) return;
    // An axis that cannot scroll stays where the drag began, whatever the finger does.
    if (!canScrollHorizontally()) offset.x = dragStartOffset_.x;
    if (!canScrollVertically()) offset.y = dragStartOffset_.y;
    // With bouncing on, the offset may pass the edges during the drag, and endDragging brings it
    // back.
    if (!bounces_) offset = clampOffset(offset);
    setContentOffset(offset);
}

CGPoint UIScrollView::targetOffsetFor(CGPoint velocity) const {
    CGPoint offset = contentOffset();
    if (!pagingEnabled_) {
        return {offset.x + velocity.x * kDecelerationProjection, offset.y + velocity.y * kDecelerationProjection};
    }
    // Paging: the page in the direction of the release, at most one page
    // away from where the drag started; at rest, the nearest page.
    auto page = [](CGFloat position, CGFloat start, CGFloat speed, CGFloat size) {
        if (size <= 0) return position;
        CGFloat p = position / size, startPage = std::round(start / size), target;
        // With pages of 300, a drag begun at 300 and released at 390 is at page 1.3: a speed of
        // 200 goes to page 2 (offset 600), while -200 or rest goes to page 1 (offset 300).
        if (speed > kRestingSpeed) target = std::floor(p) + 1;
        else if (speed < -kRestingSpeed) target = std::ceil(p) - 1;
        else target = std::round(p);
        // Released at 900 after starting at 300, a fast drag would aim for page 4 but is held to
        // page 2.
        return std::clamp(target, startPage - 1, startPage + 1) * size;
    };
    CGSize size = bounds().size;
    return {page(offset.x, dragStartOffset_.x, velocity.x, size.width),
            page(offset.y, dragStartOffset_.y, velocity.y, size.height)};
}

void UIScrollView::endDragging(CGPoint fingerVelocity) {
    if (!dragging_) return;
    // The content offset grows as the finger moves the other way, hence the sign change. An axis
    // that cannot scroll gets no speed.
    CGPoint velocity{canScrollHorizontally() ? -fingerVelocity.x : 0, canScrollVertically() ? -fingerVelocity.y : 0};
    // The delegate sees (and may change) the resting place within the limits;
    // unchanged, the unclamped one is kept for clamping again below.
    CGPoint wanted = targetOffsetFor(velocity);
    CGPoint proposed = clampOffset(wanted), target = proposed;
    auto d = delegate();
    // Dividing by 1000 turns points per second into points per millisecond for the delegate.
    if (d) d->scrollViewWillEndDragging(*this, {velocity.x / 1000, velocity.y / 1000}, &target);
    tracking_ = dragging_ = false;
    // A target the delegate left alone keeps the unclamped wish: a pull beyond the top can then
    // settle at whatever top edge the insets give later.
    if (target != proposed) wanted = target;
    target = clampOffset(wanted);
    bool decelerate = target != contentOffset();
    // The drag flags are already cleared here, and the delegate learns whether a deceleration
    // follows.
    if (d) d->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) return;
    decelerating_ = true;
    // Fetched again because the callback above may have replaced the delegate.
    d = delegate();
    if (d) d->scrollViewWillBeginDecelerating(*this);
    // The delegate may have changed the insets (a refresh header holding
    // itself open): come to rest within the current edges.
    setContentOffset(clampOffset(wanted));
    Weak<UIScrollView> weak = weakSelf<UIScrollView>();
    // The offset is already at rest; the task only keeps decelerating_ set for the duration and
    // then reports the end.
    decelerationTask_ = RunLoop::main().postAfter(kDecelerationDuration, [weak] {
        if (auto self = weak.lock()) self->finishDeceleration();
    });
}

void UIScrollView::finishDeceleration() {
    decelerationTask_ = 0;
    decelerating_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

void UIScrollView::handlePan(UIPanGestureRecognizer& pan) {
    CGPoint t = pan.translationInView(nullptr);
    switch (pan.state()) {
    case UIGestureRecognizerState::Began:
        // Must come before dragTo, which needs dragging_ set and reads the start offset stored
        // here. The translation is subtracted: a finger 40 points up (-40) raises the offset by
        // 40.
        beginDragging();
        dragTo({dragStartOffset_.x - t.x, dragStartOffset_.y - t.y});
        break;
    case UIGestureRecognizerState::Changed:
        dragTo({dragStartOffset_.x - t.x, dragStartOffset_.y - t.y});
        break;
    case UIGestureRecognizerState::Ended:
        // Brings the content to the release point first, because endDragging projects the resting
        // place from the current offset.
        dragTo({dragStartOffset_.x - t.x, dragStartOffset_.y - t.y});
        endDragging(pan.velocityInView(nullptr));
        break;
    default:
        // A cancelled pan ends the drag without speed; if no drag had begun, endDragging returns
        // at once.
        endDragging({});
        break;
    }
}

// --- Driver hooks -------------------------------------------------------------

bool UIScrollView::simulateDrag(CGPoint translation, CGPoint velocity) {
    if (!scrollEnabled_) return false;
    beginDragging();
    dragTo({dragStartOffset_.x - translation.x, dragStartOffset_.y - translation.y});
    endDragging(velocity);
    return true;
}

bool UIScrollView::simulateFling(CGPoint velocity) {
    // A fling at 1000 points per second drags 50 points before the release.
    return simulateDrag({velocity.x * kFlickTime, velocity.y * kFlickTime}, velocity);
}

bool UIScrollView::simulatePage(int delta) {
    CGSize size = bounds().size;
    // Horizontal wins when the content is wider than the view, and also when vertical scrolling is
    // not possible.
    bool horizontal = contentSize_.width > size.width || !canScrollVertically();
    CGFloat page = horizontal ? size.width : size.height;
    // The finger moves against the page direction. With paging on and pages of 300, delta 1 from
    // page 0 drags -150 and releases at -300, so the offset reaches 150 and the speed carries it
    // on to page 1.
    CGFloat move = -delta * page / 2, speed = -delta * page;
    return horizontal ? simulateDrag({move, 0}, {speed, 0}) : simulateDrag({0, move}, {0, speed});
}

bool UIScrollView::simulateScrollToTop() {
    if (!scrollsToTop_) return false;
    auto d = delegate();
    if (d && !d->scrollViewShouldScrollToTop(*this)) return false;
    // The top is the negative inset, not 0: an inset of 64 gives y -64. The horizontal position
    // stays.
    CGPoint top{contentOffset().x, -contentInset_.top};
    if (animationTask_) RunLoop::main().cancel(animationTask_);
    setContentOffset(top);
    Weak<UIScrollView> weak = weakSelf<UIScrollView>();
    // Shares animationTask_ with animated scrolling, so a later drag or animated scroll cancels
    // this report.
    animationTask_ = RunLoop::main().postAfter(kScrollAnimationDuration, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->animationTask_ = 0;
        if (auto d = self->delegate()) d->scrollViewDidScrollToTop(*self);
    });
    return true;
}

void UIScrollView::setZoomScale(CGFloat scale) {
    auto delegate = delegate_.lock();
    const Ref<UIView> view = delegate ? delegate->viewForZoomingInScrollView(*this) : nullptr;
    if (!view) return;
    // The inner min keeps clamp's bounds in order when the minimum exceeds the maximum; the
    // maximum then wins.
    scale = std::clamp(scale, std::min(minimumZoomScale_, maximumZoomScale_), maximumZoomScale_);
    zoomScale_ = scale;
    view->setTransform(CGAffineTransform::makeScale(scale, scale));
    const CGSize size = view->bounds().size;
    // The transform scales around the centre, so the centre moves to half the scaled size to keep
    // the top left corner at the content's origin. A 200 by 100 view at scale 2 gets centre (200,
    // 100) and content 400 by 200.
    view->setCenter(CGPoint{size.width * scale / 2, size.height * scale / 2});
    setContentSize(CGSize{size.width * scale, size.height * scale});
    delegate->scrollViewDidZoom(*this);
}

bool UIScrollView::simulatePinch(CGFloat factor, CGPoint center) {
    auto delegate = delegate_.lock();
    if (!delegate || !delegate->viewForZoomingInScrollView(*this)) return false;
    const CGFloat before = zoomScale_;
    const CGPoint offset = contentOffset();
    // The content point under the fingers, in unzoomed units.
    const CGPoint anchor{center.x / before, center.y / before};
    setZoomScale(before * factor);
    // Read back because setZoomScale may have clamped the requested scale.
    const CGFloat after = zoomScale_;
    // Keeps the pinched point at the same place on screen. Going from scale 1 to 2 with centre x
    // 150 and offset x 100, the point moves to 300 and the offset becomes 300 - 50 = 250.
    setContentOffset(CGPoint{anchor.x * after - (center.x - offset.x), anchor.y * after - (center.y - offset.y)});
    return true;
}
