/*
 * Pages through a fixed list of pictures in a scroll view laid over the key window. show() loads
 * the view, which makes viewDidLoad build one PhotoView per picture, and then lays the pages side
 * by side. currentIndex_ and the scroll position follow each other: setCurrentIndex moves the
 * offset, and the scroll callbacks update the index. The browser owns itself through keepAlive_
 * between show() and close(), so the caller need not hold it.
 */
#include "device/photobrowser/PhotoBrowser.h"

#include <cmath>
#include <mutex>

#include "device/photobrowser/PhotoView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIWindow.h"

namespace {
std::mutex photoBrowserHandlerMutex;
PhotoBrowser::LongTapHandler& photoBrowserLongTapHandler() {
    static PhotoBrowser::LongTapHandler handler;
    return handler;
}
}  // namespace

// photos_ is declared before currentIndex_ and so is filled first, which lets the index be clamped
// against it: with 3 pictures a startIndex of 7 becomes 2, and with none it is 0.
PhotoBrowser::PhotoBrowser(std::vector<Ref<UIImage>> photos, size_t startIndex)
    : photos_(std::move(photos)), currentIndex_(photos_.empty() ? 0 : std::min(startIndex, photos_.size() - 1)) {}

void PhotoBrowser::setPhotoViewLongTapHandler(LongTapHandler handler) {
    std::lock_guard lock(photoBrowserHandlerMutex);
    photoBrowserLongTapHandler() = std::move(handler);
}

void PhotoBrowser::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::blackColor());
    pages_ = New<UIScrollView>();
    pages_->setPagingEnabled(true);
    pages_->setDelegate(weakSelf<PhotoBrowser>());
    view()->addSubview(pages_);
    // The browser holds the pages and the toolbar, and they hold these blocks, so a strong
    // reference here would form a cycle that keeps the browser alive.
    Weak<PhotoBrowser> weak = weakSelf<PhotoBrowser>();
    for (const auto& photo : photos_) {
        auto page = New<PhotoView>(photo);
        page->setLongPressBlock([weak](PhotoView& photoView) {
            auto self = weak.lock();
            if (!self) return;
            LongTapHandler handler;
            {
                // The handler is copied under the lock and called after its release, so a handler
                // that installs another one does not deadlock on the mutex.
                std::lock_guard lock(photoBrowserHandlerMutex);
                handler = photoBrowserLongTapHandler();
            }
            if (handler) handler(*self, photoView);
        });
        page->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->close();
        }));
        pages_->addSubview(page);
        photoViews_.push_back(page);
    }
    toolbar_ = New<UIToolbar>();
    pageLabel_ = New<UILabel>(CGRect{0, 0, 80, 30});
    pageLabel_->setTextColor(UIColor::whiteColor());
    pageLabel_->setFont(UIFont::systemFontOfSize(15));
    pageLabel_->setTextAlignment(NSTextAlignment::Center);
    auto pageItem = New<UIBarButtonItem>();
    pageItem->setCustomView(pageLabel_);
    auto space = New<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace, Weak<NSObject>(), nullptr);
    auto closeItem = New<UIBarButtonItem>(kCloseTitle, UIBarButtonItemStyle::Plain, weakSelf<NSObject>(),
                                          [weak](UIBarButtonItem&) {
                                              if (auto self = weak.lock()) self->close();
                                          });
    toolbar_->setItems({pageItem, space, closeItem});
    view()->addSubview(toolbar_);
    updatePageText();
}

void PhotoBrowser::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    layoutPages();
}

void PhotoBrowser::layoutPages() {
    const CGRect bounds = view()->bounds();
    pages_->setFrame(bounds);
    for (size_t i = 0; i < photoViews_.size(); ++i) {
        photoViews_[i]->setFrame(CGRect{bounds.size.width * static_cast<CGFloat>(i), 0, bounds.size.width,
                                        bounds.size.height});
    }
    pages_->setContentSize(CGSize{bounds.size.width * static_cast<CGFloat>(photoViews_.size()), bounds.size.height});
    // A new width moves the pages, so the offset is worked out again to stay on the current
    // picture: index 2 sits at 640 when the width is 320 and at 960 when it is 480.
    pages_->setContentOffset(CGPoint{bounds.size.width * static_cast<CGFloat>(currentIndex_), 0});
    if (toolbar_->superview() == view()) {
        toolbar_->setFrame(CGRect{0, bounds.size.height - UIToolbar::kHeight, bounds.size.width, UIToolbar::kHeight});
    }
}

void PhotoBrowser::setCurrentIndex(size_t index) {
    if (index >= photos_.size()) return;
    currentIndex_ = index;
    if (isViewLoaded()) {
        pages_->setContentOffset(CGPoint{view()->bounds().size.width * static_cast<CGFloat>(index), 0});
    }
    updatePageText();
}

void PhotoBrowser::scrollViewDidScroll(UIScrollView& scrollView) {
    const CGFloat width = scrollView.bounds().size.width;
    if (width <= 0 || photos_.empty()) return;
    // Rounding picks the nearest page: at width 320 an offset of 500 gives 1.56, so index 2. A
    // pull past the first page gives a negative value, caught before the unsigned cast; a pull
    // past the last is clamped.
    const double page = std::round(scrollView.contentOffset().x / width);
    const size_t index = page <= 0 ? 0 : std::min(static_cast<size_t>(page), photos_.size() - 1);
    if (index != currentIndex_) {
        currentIndex_ = index;
        updatePageText();
    }
}

void PhotoBrowser::scrollViewDidEndDecelerating(UIScrollView& scrollView) { scrollViewDidScroll(scrollView); }

void PhotoBrowser::updatePageText() {
    // setCurrentIndex may run before the view is loaded, when there is no label yet; viewDidLoad
    // writes the text once it has made one.
    if (!pageLabel_) return;
    pageLabel_->setText(photos_.empty() ? "0/0"
                                        : std::to_string(currentIndex_ + 1) + "/" + std::to_string(photos_.size()));
}

void PhotoBrowser::show() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window || shown_) return;
    shown_ = true;
    keepAlive_ = selfRef<PhotoBrowser>();
    view()->setFrame(window->bounds());
    window->addSubview(view());
    UIApplication::sharedApplication()->setStatusBarHidden(true);
    layoutPages();
}

void PhotoBrowser::close() {
    if (!shown_) return;
    shown_ = false;
    UIApplication::sharedApplication()->setStatusBarHidden(false);
    toolbar_->removeFromSuperview();
    view()->removeFromSuperview();
    // Released last, since this may be the final reference and destroy the browser; no member may
    // be touched after it.
    keepAlive_.reset();
}
