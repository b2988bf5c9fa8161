/*
 * Shows a delegate's pictures side by side in a paging scroll view and loads them a few at a time.
 * rebuildPages asks for the count and makes one empty image view per picture; showPage then
 * records the current index, loads that page with its neighbours and takes the title from the
 * delegate. Paging by hand reaches showPage through scrollViewDidScroll, and a jump reaches it
 * through setCurrentPhotoIndex. After a rebuild photoViews_ and loadedURLs_ both have count_
 * entries.
 */
#include "device/photobrowser/PhotoBrowserPage.h"

#include <cmath>

#include "device/imagecache/UIImageView+WebCache.h"
#include "device/photobrowser/PhotoBrowserPageDelegate.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UIToolbar.h"

namespace {

bool isWebAddress(const std::string& url) {
    // A search limited to position 0 can match just at the start, which makes rfind a prefix test.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

const Ref<UIToolbar>& PhotoBrowserPage::toolbar() {
    // Created on the first call, so a page whose toolbar was not asked for has none and
    // layoutPages has to check for null.
    if (!toolbar_) toolbar_ = New<UIToolbar>();
    return toolbar_;
}

void PhotoBrowserPage::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::blackColor());
    pages_ = New<UIScrollView>();
    pages_->setPagingEnabled(true);
    pages_->setShowsHorizontalScrollIndicator(false);
    pages_->setShowsVerticalScrollIndicator(false);
    pages_->setDelegate(weakSelf<PhotoBrowserPage>());
    view()->addSubview(pages_);
    if (enableSwipeToDismiss) {
        Weak<PhotoBrowserPage> weak = weakSelf<PhotoBrowserPage>();
        auto swipe = New<UISwipeGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto page = weak.lock()) page->close();
        });
        swipe->setDirection(UISwipeGestureRecognizerDirectionDown);
        view()->addGestureRecognizer(swipe);
    }
    rebuildPages();
}

void PhotoBrowserPage::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    // performLayout runs once, on the first layout pass. layoutPages follows it, so a toolbar that
    // a subclass adds there gets its frame in the same pass.
    if (!laidOut_) {
        laidOut_ = true;
        performLayout();
    }
    layoutPages();
}

void PhotoBrowserPage::performLayout() { layoutPages(); }

void PhotoBrowserPage::rebuildPages() {
    auto owner = delegate();
    count_ = owner ? owner->numberOfPhotosInPhotoBrowser(*this) : 0;
    for (const auto& old : photoViews_) {
        UIImageView_WebCache::cancelCurrentImageLoad(old);
        old->removeFromSuperview();
    }
    photoViews_.clear();
    // An empty entry means not loaded yet; resetting them lets loadAround ask for the addresses
    // again after reloadData.
    loadedURLs_.assign(count_, "");
    for (std::size_t i = 0; i < count_; ++i) {
        auto photo = New<UIImageView>();
        photo->setContentMode(zoomPhotosToFill ? UIViewContentMode::ScaleAspectFill : UIViewContentMode::ScaleAspectFit);
        photo->setClipsToBounds(true);
        pages_->addSubview(photo);
        photoViews_.push_back(photo);
    }
    // The index may date from a longer list or from before the view was loaded: index 4 with 3
    // pictures becomes 2.
    if (currentIndex_ >= count_) currentIndex_ = count_ == 0 ? 0 : count_ - 1;
    layoutPages();
    showPage(currentIndex_);
}

void PhotoBrowserPage::reloadData() {
    if (!isViewLoaded()) return;
    rebuildPages();
}

void PhotoBrowserPage::layoutPages() {
    if (!pages_) return;
    const CGRect bounds = view()->bounds();
    pages_->setFrame(bounds);
    for (std::size_t i = 0; i < photoViews_.size(); ++i) {
        photoViews_[i]->setFrame(
            CGRect{bounds.width() * static_cast<CGFloat>(i), 0, bounds.width(), bounds.height()});
    }
    pages_->setContentSize(CGSize{bounds.width() * static_cast<CGFloat>(photoViews_.size()), bounds.height()});
    // A scroll callback raised by this change would be taken for a swipe; the flag makes
    // scrollViewDidScroll return at once.
    settingOffset_ = true;
    pages_->setContentOffset(CGPoint{bounds.width() * static_cast<CGFloat>(currentIndex_), 0});
    settingOffset_ = false;
    if (toolbar_ && toolbar_->superview() == view()) {
        toolbar_->setFrame(CGRect{0, bounds.height() - UIToolbar::kHeight, bounds.width(), UIToolbar::kHeight});
        view()->bringSubviewToFront(toolbar_);
    }
}

void PhotoBrowserPage::setCurrentPhotoIndex(std::size_t index) {
    // Before the first rebuild count_ is 0, so the index is kept as given and clamped later by
    // rebuildPages.
    if (count_ > 0 && index >= count_) index = count_ - 1;
    currentIndex_ = index;
    if (!isViewLoaded()) return;
    settingOffset_ = true;
    pages_->setContentOffset(CGPoint{view()->bounds().width() * static_cast<CGFloat>(index), 0});
    settingOffset_ = false;
    showPage(index);
}

void PhotoBrowserPage::showPage(std::size_t index) {
    if (count_ == 0) {
        setTitle("");
        return;
    }
    currentIndex_ = index;
    loadAround(index);
    if (auto owner = delegate()) setTitle(owner->photoBrowserTitleForPhotoAtIndex(*this, index));
}

void PhotoBrowserPage::loadAround(std::size_t index) {
    auto owner = delegate();
    if (!owner) return;
    const std::size_t first = index == 0 ? 0 : index - 1;
    // Covers the page and one neighbour on each side: index 2 gives 1 to 3, index 0 gives 0 and 1,
    // and the last page stops at count_.
    for (std::size_t i = first; i <= index + 1 && i < count_; ++i) {
        if (!loadedURLs_[i].empty()) continue;
        const std::string url = owner->photoBrowserPhotoURLAtIndex(*this, i);
        // A skipped address leaves its entry empty, so the delegate is asked again the next time
        // this page or a neighbour is shown.
        if (!isWebAddress(url)) continue;
        loadedURLs_[i] = url;
        UIImageView_WebCache::setImageWithURL(photoViews_[i], url);
    }
}

std::string PhotoBrowserPage::loadedURLAtIndex(std::size_t index) const {
    return index < loadedURLs_.size() ? loadedURLs_[index] : std::string();
}

void PhotoBrowserPage::scrollViewDidScroll(UIScrollView& scrollView) {
    if (settingOffset_) return;
    const CGFloat width = scrollView.bounds().width();
    if (width <= 0 || count_ == 0) return;
    const double page = std::round(scrollView.contentOffset().x / width);
    const std::size_t index = page <= 0 ? 0 : std::min(static_cast<std::size_t>(page), count_ - 1);
    if (index != currentIndex_) showPage(index);
}

void PhotoBrowserPage::scrollViewDidEndDecelerating(UIScrollView& scrollView) { scrollViewDidScroll(scrollView); }

void PhotoBrowserPage::close() {
    auto navigation = navigationController();
    // A pop removes the top page, so it is used when that is this page; otherwise a presented page
    // is dismissed.
    if (navigation && navigation->topViewController().get() == this) {
        navigation->popViewControllerAnimated(true);
    } else if (presentingViewController()) {
        dismissViewControllerAnimated(true, nullptr);
    }
}
