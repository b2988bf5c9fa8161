/*
 * Pages through pictures in a horizontal collection view, with dots and a timer that moves it on.
 * Looping repeats the pages into one long strip: an item is a place in the strip, an index is the
 * item modulo the page count. The current item is not stored but worked out from the content
 * offset and the layout's item width. setImageURLStrings resets the content, layoutSubviews then
 * picks the starting item once there is a size, and dragging pauses the timer.
 */
#include "uikit/CarouselView.h"

#include <algorithm>
#include <cmath>

#include "uikit/CarouselCell.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIPageControl.h"

namespace {
void showPlaceholderOnly(const Ref<UIImageView>& imageView, const std::string& /*url*/,
                         const Ref<UIImage>& placeholder) {
    imageView->setImage(placeholder);
}

// One loader shared by all carousels. The local static is built on the first call, so it is ready
// however early that call comes.
CarouselView::ImageLoader& imageLoader() {
    static CarouselView::ImageLoader loader = showPlaceholderOnly;
    return loader;
}
}  // namespace

void CarouselView::setImageLoader(ImageLoader loader) {
    // An empty function would throw when a cell calls it, so passing one brings back the
    // placeholder loader. Pictures already in cells stay until those cells are configured again.
    imageLoader() = loader ? std::move(loader) : ImageLoader(showPlaceholderOnly);
}

CarouselView::CarouselView(const CGRect& frame) : UIView(frame) {}

// A scheduled repeating timer can outlive the view, so it is invalidated here.
CarouselView::~CarouselView() { stopTimer(); }

void CarouselView::didInit() {
    UIView::didInit();
    auto self = selfRef<CarouselView>();
    backgroundImageView_ = New<UIImageView>(bounds());
    backgroundImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

    layout_ = New<UICollectionViewFlowLayout>();
    layout_->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    layout_->setMinimumLineSpacing(0);
    layout_->setMinimumInteritemSpacing(0);
    collectionView_ = New<UICollectionView>(bounds(), layout_);
    // Clear, so that the placeholder behind shows through while there are no pages.
    collectionView_->setBackgroundColor(UIColor::clearColor());
    collectionView_->setPagingEnabled(true);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setScrollsToTop(false);
    collectionView_->registerClass<CarouselCell>(kCellIdentifier);
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));

    pageControl_ = New<UIPageControl>();
    pageControl_->setCurrentPageIndicatorTintColor(UIColor::whiteColor());
    pageControl_->setPageIndicatorTintColor(UIColor::lightGrayColor());
    // The control belongs to this view and keeps the handler, so the handler must not own the view
    // in turn.
    Weak<CarouselView> weak = self;
    pageControl_->addTarget(
        self,
        [weak](UIControl& control, UIEvent*) {
            auto carousel = weak.lock();
            auto* dots = dynamic_cast<UIPageControl*>(&control);
            if (carousel && dots) carousel->scrollToIndex(dots->currentPage(), true);
        },
        UIControlEventValueChanged);

    // Screens look the collection view up among the subviews.
    addSubview(collectionView_);
    // Needs the collection view to be a subview already, as it is placed relative to it.
    insertSubviewBelow(backgroundImageView_, collectionView_);
    addSubview(pageControl_);
    updatePageControl();
}

// --- Content -----------------------------------------------------------------

void CarouselView::setImageURLStrings(std::vector<std::string> urls) {
    // The list is replaced first, since the reload, the dots and the timer check below all work
    // from the new page count.
    urls_ = std::move(urls);
    // Stopped here because startTimerIfNeeded does nothing while a timer exists; the new content
    // then gets a full interval before the first move.
    stopTimer();
    collectionView_->setScrollEnabled(urls_.size() > 1);
    collectionView_->reloadData();
    backgroundImageView_->setHidden(!urls_.empty());
    // The starting item depends on the page width, which may not be known yet, so the choice is
    // left to the next layoutSubviews with a usable size.
    needsInitialItem_ = true;
    collectionView_->setContentOffset(CGPoint{0, 0});
    updatePageControl();
    setNeedsLayout();
    startTimerIfNeeded();
}

void CarouselView::setPlaceholderImage(const Ref<UIImage>& image) {
    placeholder_ = image;
    backgroundImageView_->setImage(image);
    collectionView_->reloadData();
}

// The strip's length, not the number of pictures. If kLoopRepeats were 100, 3 looping pages would
// give 300 items; a single page is not repeated.
NSInteger CarouselView::totalItems() const {
    auto pages = numberOfPages();
    return infiniteLoop_ && pages > 1 ? pages * kLoopRepeats : pages;
}

// Taken from the layout rather than from bounds, because the content offset was made with this
// width. During a resize the two differ until layoutSubviews updates the layout.
CGFloat CarouselView::pageWidth() const { return layout_->itemSize().width; }

NSInteger CarouselView::currentItem() const {
    CGFloat width = pageWidth();
    NSInteger total = totalItems();
    if (width <= 0 || total == 0) return 0;
    // Rounds to the nearest page: at width 320 an offset of 500 is 1.56 pages, so item 2. The
    // clamp below covers offsets pulled past either end.
    auto item = static_cast<NSInteger>(std::lround(collectionView_->contentOffset().x / width));
    return std::clamp<NSInteger>(item, 0, total - 1);
}

NSInteger CarouselView::currentIndex() const {
    auto pages = numberOfPages();
    // With 3 pages, item 152 is index 2, as 150 is a whole number of rounds.
    return pages > 0 ? currentItem() % pages : 0;
}

void CarouselView::showItem(NSInteger item, bool animated) {
    collectionView_->setContentOffset(CGPoint{static_cast<CGFloat>(item) * pageWidth(), 0}, animated);
}

void CarouselView::scrollToIndex(NSInteger index, bool animated) {
    auto pages = numberOfPages();
    if (pages == 0) return;
    index = std::clamp<NSInteger>(index, 0, pages - 1);
    // Within the current round of pages, so that a loop moves the short way.
    NSInteger item = currentItem() - currentIndex() + index;
    showItem(item, animated);
}

// --- Behaviour ---------------------------------------------------------------

void CarouselView::setAutoScroll(bool on) {
    autoScroll_ = on;
    // Stopping first serves both cases: when turned off, the start below returns early; when
    // turned on, the interval begins anew.
    stopTimer();
    startTimerIfNeeded();
}

void CarouselView::setAutoScrollTimeInterval(double seconds) {
    // Written as a negated test so that NaN is refused along with zero and negative values; the
    // old interval then stays.
    if (!(seconds > 0)) return;
    interval_ = seconds;
    // A timer keeps the interval it was scheduled with, so a running one has to be replaced.
    stopTimer();
    startTimerIfNeeded();
}

void CarouselView::setInfiniteLoop(bool on) {
    if (infiniteLoop_ == on) return;
    infiniteLoop_ = on;
    // The strip's length changes with looping, so the content is set again, which also returns to
    // the first page.
    setImageURLStrings(urls_);
}

void CarouselView::startTimerIfNeeded() {
    // Callers may call this freely: it does nothing if a timer is running, scrolling is off, there
    // are fewer than two pages or the view has no superview.
    if (timer_ || !autoScroll_ || numberOfPages() < 2 || !superview()) return;
    // Held weakly, so the timer does not keep the carousel alive.
    Weak<CarouselView> weak = selfRef<CarouselView>();
    timer_ = NSTimer::scheduledTimer(interval_, true, [weak](NSTimer&) {
        if (auto carousel = weak.lock()) carousel->automaticScroll();
    });
}

void CarouselView::stopTimer() {
    if (!timer_) return;
    timer_->invalidate();
    // A null timer_ means none is running, which startTimerIfNeeded relies on; invalidating
    // without the reset would block later starts.
    timer_.reset();
}

void CarouselView::automaticScroll() {
    NSInteger total = totalItems();
    if (total < 2 || pageWidth() <= 0) return;
    NSInteger target = currentItem() + 1;
    if (target >= total) {
        // The end of the strip: back to the middle (looping) or the start.
        if (infiniteLoop_) {
            // With an even kLoopRepeats half the strip is a whole number of rounds, so this is
            // page 0, the one due after the last. For 300 items and 3 pages it is item 150. The
            // jump is not animated, as a slide would race back over half the strip.
            showItem(total / 2, false);
        } else {
            showItem(0, true);
        }
        return;
    }
    showItem(target, true);
}

void CarouselView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    // Runs on both adding and removal. startTimerIfNeeded refuses to start without a superview, so
    // this is where scrolling begins for a carousel filled before it was added.
    if (superview()) {
        startTimerIfNeeded();
    } else {
        stopTimer();
    }
}

// --- Page dots ---------------------------------------------------------------

void CarouselView::setShowPageControl(bool on) {
    showPageControl_ = on;
    updatePageControl();
}

void CarouselView::setHidesForSinglePage(bool on) {
    hidesForSinglePage_ = on;
    updatePageControl();
}

void CarouselView::setPageControlAlignment(CarouselPageControlAlignment alignment) {
    alignment_ = alignment;
    setNeedsLayout();
}

void CarouselView::setPageControlStyle(CarouselPageControlStyle style) {
    style_ = style;
    updatePageControl();
}

void CarouselView::setPageControlRightOffset(CGFloat offset) {
    rightOffset_ = offset;
    setNeedsLayout();
}

void CarouselView::setPageControlBottomOffset(CGFloat offset) {
    bottomOffset_ = offset;
    setNeedsLayout();
}

Ref<UIColor> CarouselView::currentPageDotColor() const { return pageControl_->currentPageIndicatorTintColor(); }

void CarouselView::setCurrentPageDotColor(const Ref<UIColor>& color) {
    pageControl_->setCurrentPageIndicatorTintColor(color);
    pageControl_->setNeedsDisplay();
}

Ref<UIColor> CarouselView::pageDotColor() const { return pageControl_->pageIndicatorTintColor(); }

void CarouselView::setPageDotColor(const Ref<UIColor>& color) {
    pageControl_->setPageIndicatorTintColor(color);
    pageControl_->setNeedsDisplay();
}

void CarouselView::updatePageControl() {
    auto pages = static_cast<int>(numberOfPages());
    pageControl_->setNumberOfPages(pages);
    pageControl_->setCurrentPage(static_cast<int>(currentIndex()));
    pageControl_->setHidesForSinglePage(hidesForSinglePage_);
    // Any one of these hides the dots. A single page still shows its one dot unless
    // hidesForSinglePage_ is set.
    bool hidden = !showPageControl_ || style_ == CarouselPageControlStyle::None || pages == 0 ||
                  (hidesForSinglePage_ && pages == 1);
    pageControl_->setHidden(hidden);
    // The dots' width depends on the page count, so their frame has to be worked out again.
    setNeedsLayout();
}

// --- Layout ------------------------------------------------------------------

void CarouselView::layoutSubviews() {
    UIView::layoutSubviews();
    CGSize size = bounds().size;
    // Must be read before the item size changes. Item 4 at width 320 sits at offset 1280; read
    // with a new width of 480 that would be 2.67 pages, so item 3.
    NSInteger item = currentItem();
    bool resized = !(layout_->itemSize() == size);
    // An empty size is not passed on, so the last usable page width stays in the layout.
    if (resized && size.width > 0 && size.height > 0) layout_->setItemSize(size);
    collectionView_->setFrame(bounds());
    backgroundImageView_->setFrame(bounds());
    if (size.width > 0 && totalItems() > 0) {
        // Waits for both a width and items, and happens once per content change. Starting a loop
        // in the middle of the strip leaves room to swipe either way.
        if (needsInitialItem_) {
            needsInitialItem_ = false;
            showItem(infiniteLoop_ && numberOfPages() > 1 ? totalItems() / 2 : 0, false);
        } else if (resized) {
            showItem(item, false);  // the same page at the new width
        }
    }
    CGSize dots = pageControl_->sizeForNumberOfPages(pageControl_->numberOfPages());
    // In a width of 320 with dots 60 wide and a right offset of 10, x is 250 on the right and 130
    // when centred. The right offset has no effect on centred dots.
    CGFloat x = alignment_ == CarouselPageControlAlignment::Right ? size.width - dots.width - rightOffset_
                                                                   : (size.width - dots.width) / 2;
    pageControl_->setFrame(CGRect{x, size.height - dots.height - bottomOffset_, dots.width, dots.height});
}

// --- Collection view ---------------------------------------------------------

NSInteger CarouselView::collectionViewNumberOfItemsInSection(UICollectionView& /*collectionView*/,
                                                              NSInteger /*section*/) {
    return totalItems();
}

Ref<UICollectionViewCell> CarouselView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                             const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<CarouselCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    // With no URLs there is nothing to index, and the modulo below needs a page count above zero.
    if (!cell || urls_.empty()) return cell;
    const auto& url = urls_[static_cast<std::size_t>(indexPath.item() % numberOfPages())];
    // A reused cell still holds the picture of its former page, so the placeholder replaces it
    // before the loader is called.
    cell->imageView()->setImage(placeholder_);
    imageLoader()(cell->imageView(), url, placeholder_);
    return cell;
}

void CarouselView::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                          const NSIndexPath& indexPath) {
    // No lasting selection: the next tap on the same picture reports again.
    collectionView.deselectItemAtIndexPath(indexPath, false);
    auto pages = numberOfPages();
    if (pages == 0) return;
    // Keeps the carousel alive during the delegate call, which may drop the last other reference
    // to it.
    auto self = selfRef<CarouselView>();
    if (auto d = delegate()) d->cycleScrollViewDidSelectItemAtIndex(*this, indexPath.item() % pages);
}

void CarouselView::scrollViewDidScroll(UIScrollView& /*scrollView*/) {
    // As currentItem rounds, the dot changes halfway through a swipe: at width 320, from an offset
    // of 160.
    if (numberOfPages() > 0) pageControl_->setCurrentPage(static_cast<int>(currentIndex()));
}

// Otherwise a timed move could pull the page away from under the finger.
void CarouselView::scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) { stopTimer(); }

void CarouselView::scrollViewDidEndDragging(UIScrollView& /*scrollView*/, bool /*decelerate*/) {
    // Starts a new timer, so a full interval passes after the finger lifts before the next
    // automatic move.
    startTimerIfNeeded();
}
