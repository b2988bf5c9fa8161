/*
 * Lays pictures out as full-width pages in a paging scroll view and keeps the offset, the dots and
 * the timer in step. buildView takes the pictures from the delegate, or from imgArray when there
 * is none, and records their number in count_ and the number of leading copies in deep_; the page
 * arithmetic of the scroll callbacks and of runTimePage rests on these two. A timer tick scrolls
 * one page on with animation, and the end-of-scroll callbacks swap a copy for its real picture.
 * didInit has to come first, as it creates the views the rest use.
 */
#include "news/OVAdsScrollView.h"

#include <cmath>

#include "core/NSTimer.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "news/OVAdsScrollViewDelegate.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"

OVAdsScrollView::OVAdsScrollView(const CGRect& frame) : OVView(frame), initialFrame_(frame) {}

OVAdsScrollView::~OVAdsScrollView() {
    // The run loop holds a scheduled repeating timer too, so dropping the reference alone would
    // leave it firing.
    if (timer_) timer_->invalidate();
}

void OVAdsScrollView::didInit() {
    OVView::didInit();
    scrollView_ = New<UIScrollView>(initialFrame_);
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(UIColor::clearColor());
    scrollView_->setDelegate(Weak<UIScrollViewDelegate>(selfRef<OVAdsScrollView>()));
    addSubview(scrollView_);
    const CGFloat w = initialFrame_.width(), h = initialFrame_.height();
    pageControl_ = New<UIPageControl>(CGRect{20, h - 20, w - 40, 20});
    pageControl_->setCurrentPageIndicatorTintColor(UIColor::redColor());
    pageControl_->setPageIndicatorTintColor(UIColor::blackColor());
    pageControl_->setNumberOfPages(0);
    pageControl_->setHidesForSinglePage(true);
    addSubview(pageControl_);
}

std::int64_t OVAdsScrollView::pictureCount() {
    // A delegate takes precedence over imgArray, and a negative count from it becomes 0.
    if (auto d = delegate()) return std::max<NSInteger>(0, d->numberOfImageForAdsScrollView(*this));
    return static_cast<std::int64_t>(imgArray_.size());
}

Ref<UIImageView> OVAdsScrollView::pictureView(std::int64_t index, const CGRect& frame) {
    auto view = New<UIImageView>(frame);
    view->setUserInteractionEnabled(true);
    view->setTag(index);
    // The strip holds the picture that holds this recognizer, so a strong reference here would
    // close a cycle. Copies are given the index of the real picture, so a tap on either reports
    // the same one.
    Weak<OVAdsScrollView> weak = weakSelf<OVAdsScrollView>();
    view->addGestureRecognizer(New<UITapGestureRecognizer>([weak, index](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->topAdsTouch(index);
    }));
    if (auto d = delegate()) {
        if (auto image = d->imgageForAdsScrollView(*this, index)) {
            view->setImage(*image);
        } else if (auto url = d->imgUrlForAdsScrollView(*this, index)) {
            UIImageView_WebCache::setImageWithURL(view, *url);
        }
    } else if (index >= 0 && static_cast<std::size_t>(index) < imgArray_.size()) {
        view->setImage(imgArray_[static_cast<std::size_t>(index)]);
    }
    scrollView_->addSubview(view);
    return view;
}

void OVAdsScrollView::buildView() {
    // Walks a copy of the list, since removing a view changes the scroll view's own.
    for (const auto& sub : std::vector<Ref<UIView>>(scrollView_->subviews())) sub->removeFromSuperview();
    const std::int64_t n = pictureCount();
    if (n == 0) return;
    count_ = n;
    deep_ = n > 1 ? 1 : 0;
    const CGFloat w = scrollView_->frame().width(), h = scrollView_->frame().height();
    for (std::int64_t i = 0; i < n; ++i) pictureView(i, CGRect{w * static_cast<double>(i + deep_), 0, w, h});
    pageControl_->setNumberOfPages(static_cast<int>(n));
    if (deep_ == 1) {
        pictureView(n - 1, CGRect{0, 0, w, h});
        pictureView(0, CGRect{w * static_cast<double>(n + 1), 0, w, h});
    }
    // With 3 pictures of width 320, deep_ is 1 and the content is 5 pages or 1600 wide: the copy
    // of the last at 0, the real ones at 320 to 960, the copy of the first at 1280. A single
    // picture gets no copies.
    scrollView_->setContentSize(CGSize{w * static_cast<double>(n + 2 * deep_), h});
    scrollView_->setContentOffset(CGPoint{0, 0});
    scrollView_->scrollRectToVisible(CGRect{w * static_cast<double>(deep_), 0, w, h}, false);
    hasBuild_ = true;
    if (n > 1 && useTimers_) {
        startTimer();
        runTimePage();
    }
}

void OVAdsScrollView::setUseTimers(bool on) {
    // Before a build this only records the choice; buildView then starts the timer.
    useTimers_ = on;
    if (!on) {
        stopTimer();
    } else if (hasBuild_ && count_ > 1) {
        startTimer();
    }
}

void OVAdsScrollView::startTimer() {
    // Stopping first leaves at most one timer. timerInterval_ is read only here, so a new interval
    // counts from the next start.
    stopTimer();
    Weak<OVAdsScrollView> weak = weakSelf<OVAdsScrollView>();
    timer_ = NSTimer::scheduledTimer(static_cast<double>(timerInterval_), true, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->runTimePage();
    });
}

void OVAdsScrollView::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void OVAdsScrollView::didMoveToWindow() {
    OVView::didMoveToWindow();
    if (!window()) {
        stopTimer();
    } else if (useTimers_ && hasBuild_ && count_ > 1 && !timer_) {
        startTimer();
    }
}

std::int64_t OVAdsScrollView::currentPage() const {
    const double w = scrollView_->frame().width();
    if (w <= 0 || count_ <= 0) return 0;
    const double x = scrollView_->contentOffset().x;
    // The page changes once the offset is w / (count_ + 2 * deep_) past a page's left edge. With 3
    // pictures and w = 320 that is 64: x = 63 gives floor(-0.003) + 1 = 0, x = 64 gives 1, and x =
    // 320 gives floor(0.8) + 1 = 1.
    return static_cast<std::int64_t>(std::floor((x - w / static_cast<double>(count_ + 2 * deep_)) / w)) + 1;
}

void OVAdsScrollView::jumpTo(double x) { scrollView_->setContentOffset(CGPoint{x, 0}); }

void OVAdsScrollView::scrollViewDidScroll(UIScrollView&) {
    if (count_ <= 0) return;
    pageControl_->setCurrentPage(static_cast<int>(currentPage() - deep_));
}

void OVAdsScrollView::scrollViewDidEndDecelerating(UIScrollView&) {
    const double w = scrollView_->frame().width();
    const std::int64_t p = currentPage(), n = count_, d = deep_;
    // With 3 pictures, page 0 jumps to 3w and page 4 to w, without animation, so the swap does not
    // show.
    if (p == d - 1) {
        jumpTo(w * static_cast<double>(n + d - 1));
    } else if (p == d - 2) {
        jumpTo(w * static_cast<double>(n + d - 2));
    } else if (p == n + d) {
        jumpTo(w * static_cast<double>(d));
    } else if (p == n + d + 1) {
        jumpTo(w * static_cast<double>(d + 1));
    }
}

void OVAdsScrollView::scrollViewDidEndScrollingAnimation(UIScrollView&) {
    // runTimePage only scrolls forward, so the trailing copy is the one to handle here.
    if (currentPage() == count_ + deep_) jumpTo(scrollView_->frame().width() * static_cast<double>(deep_));
}

void OVAdsScrollView::runTimePage() {
    const std::int64_t p = currentPage(), n = count_, d = deep_;
    if (n <= 0) return;
    if (p == n + d) {
        pageControl_->setCurrentPage(0);
    } else if (p == d - 1) {
        pageControl_->setCurrentPage(static_cast<int>(n - 1));
    } else {
        pageControl_->setCurrentPage(static_cast<int>(p - 1));
    }
    const double w = scrollView_->frame().width(), h = scrollView_->frame().height();
    scrollView_->scrollRectToVisible(CGRect{w * static_cast<double>(p + 1), 0, w, h}, true);
}

void OVAdsScrollView::topAdsTouch(std::int64_t index) {
    if (auto d = delegate()) d->adsScrollViewDidTapIndex(*this, index);
}
