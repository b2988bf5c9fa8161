/*
 * Builds a paged screen from a list of page controllers and keeps the segmented bar, the sliding
 * header and the current child controller in step. Loading creates the views, lays them out,
 * insets each page's list and makes page 0 current. From then on a tap on the bar or a swipe that
 * comes to rest leads to setChildViewControllerWithCurrentIndex, which moves the content-offset
 * observer to the new page's list. That observer drives the header's top constraint, and the bar
 * hangs from the header's bottom. Segment, image and page order all follow controllers_, so one
 * index serves for all of them.
 */
#include "container/OVSegmentPageViewController.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "container/OVSegmentStripeStyle.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "layout/LayoutConstraint.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/RefreshHeader.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UIScrollView.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UISegmentedControl.h"

namespace {
constexpr int kSegmentLandscapeRight = 3;

// An image of no pixels, for a segment without one.
Ref<UIImage> emptySegmentImage() { return New<UIImage>(std::make_shared<UIImage::Pixels>(), 1); }

// Gives an empty image both for a missing name and for a name that finds nothing, so the image
// lists keep one entry per page and their indexes stay valid.
Ref<UIImage> segmentImageNamed(const std::optional<std::string>& name) {
    Ref<UIImage> image = name ? UIImage_Orvyn::ovImageNamed(*name) : nullptr;
    return image ? image : emptySegmentImage();
}

// A missing or non-numeric entry reads as 0, which does not match kSegmentLandscapeRight, so both
// handlers treat it as another orientation.
int orientationIn(const NSNotification& notification) {
    const Value& info = notification.userInfo();
    auto it = info.find(UIApplicationStatusBarOrientationUserInfoKey);
    return it != info.end() && it->is_number() ? it->get<int>() : 0;
}
}  // namespace

// Null entries are dropped here, which is why the rest of the class dereferences controllers_
// entries without checking them. Page indexes therefore count only the controllers that were kept.
OVSegmentPageViewController::OVSegmentPageViewController(std::vector<Ref<UIViewController>> controllers,
                                                         bool needChangeOrigin)
    : isNeedChangeOrigin_(needChangeOrigin) {
    for (auto& c : controllers) {
        if (c) controllers_.push_back(std::move(c));
    }
}

// Both kinds of observer are registered under the raw `this` pointer, so they have to be taken off
// before the object goes. The header height test mirrors the one under which the list observer was
// added.
OVSegmentPageViewController::~OVSegmentPageViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (headerHeight_ > 0) {
        if (auto current = currentDisplayController_.lock()) {
            if (auto list = scrollViewInPageController(current)) list->removeContentOffsetObserver(this);
        }
    }
}

// Rotation handling is opt-in: without needChangeOrigin nothing here registers, and
// isChangeOrigin_ stays false unless the handlers are called directly. The callbacks hold a weak
// reference so that the notification center does not keep the controller alive.
void OVSegmentPageViewController::didInit() {
    OVBaseViewController::didInit();
    if (!isNeedChangeOrigin_) return;
    Weak<OVSegmentPageViewController> weak = weakSelf<OVSegmentPageViewController>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, UIApplicationWillChangeStatusBarOrientationNotification, [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->willChangeStatusBarOrientation(n);
    });
    center.addObserver(this, UIApplicationDidChangeStatusBarOrientationNotification, [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->didChangeStatusBarOrientation(n);
    });
}

// The order matters: baseConfigs creates the views that baseLayout constrains, addSubControllers
// sets the insets, and only then can page 0 be scrolled to its top, since that offset is computed
// from its inset.
void OVSegmentPageViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    // Taken once at load; its width is the page step that taps and swipes count with. A 375 by 667
    // screen gives y 20 and height 647.
    scrollViewBounds_ = UIScreen::mainScreen()->bounds();
    scrollViewBounds_.origin.y += 20;
    scrollViewBounds_.size.height -= 20;  // the application frame: below the status bar
    baseConfigs();
    baseLayout();
    addSubControllers();
    setBarIndex(0);
    setChildViewControllerWithCurrentIndex(0);
}

void OVSegmentPageViewController::baseConfigs() {
    auto root = view();
    headerView_ = New<UIView>();
    headerView_->setBackgroundColor(UIColor::whiteColor());
    root->addSubview(headerView_);

    std::vector<std::string> titles;
    std::vector<OVSegmentPageViewControllerDelegate*> pages;
    // A page that does not implement the delegate still gets a null entry and an empty title, so
    // titles and pages keep the indexes of controllers_.
    for (const auto& c : controllers_) {
        auto* page = dynamic_cast<OVSegmentPageViewControllerDelegate*>(c.get());
        pages.push_back(page);
        titles.push_back(page ? page->segmentTitle() : std::string());
    }
    normalImages_.clear();
    selectedImages_.clear();
    // Type 0 makes text segments, 1 image segments and 2 images with the title drawn in. Any other
    // type makes no bar, so segmentControl_ stays null and the methods that can run without a bar
    // test for it.
    if (segmentType_ == 0) {
        segmentControl_ = New<UISegmentedControl>(titles);
    } else if (segmentType_ == 1 || segmentType_ == 2) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto normal = segmentImageNamed(pages[i] ? pages[i]->segmentImage() : std::nullopt);
            auto selected = segmentImageNamed(pages[i] ? pages[i]->segmentSelectedImage() : std::nullopt);
            // The title becomes part of the picture, so its colour cannot change with the
            // selection; one picture is drawn for each state instead.
            if (segmentType_ == 2) {
                normal = imageWithTitle(titles[i], normal, UIColor_HexString::colorWithHexString("0x666666"));
                selected = imageWithTitle(titles[i], selected, UIColor_HexString::colorWithHexString("0x36a6fa"));
            }
            // Drawn segments keep their own colours instead of the bar's tint.
            if (normal) normal = normal->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal);
            if (selected) selected = selected->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal);
            normalImages_.push_back(normal);
            selectedImages_.push_back(selected);
        }
        segmentControl_ = New<UISegmentedControl>();
        for (std::size_t i = 0; i < normalImages_.size(); ++i) {
            segmentControl_->insertSegmentWithImage(normalImages_[i], i);
        }
    }
    if (segmentControl_) {
        Weak<OVSegmentPageViewController> weak = weakSelf<OVSegmentPageViewController>();
        // The target and the callback both hold the controller weakly; a strong capture would form
        // a cycle, as the controller owns the bar.
        segmentControl_->addTarget(
            weak,
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->segmentControlDidChangedValue();
            },
            UIControlEventValueChanged);
        root->addSubview(segmentControl_);
    }

    scrollView_ = New<UIScrollView>();
    scrollView_->setDelegate(Weak<UIScrollViewDelegate>(selfRef<OVSegmentPageViewController>()));
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    root->addSubview(scrollView_);
    // The pages lie under the header and the bar, which stay visible over them; the list insets
    // keep the first rows clear of both.
    root->sendSubviewToBack(scrollView_);
    contentView_ = New<UIView>();
    scrollView_->addSubview(contentView_);
}

void OVSegmentPageViewController::baseLayout() {
    auto root = view();
    // Kept in a member because adjustHeaderTopConstraintWithScrollView slides the header by
    // changing its constant. setHeaderHeight sets only left, right and height, so the header's
    // vertical position rests on this constraint.
    headerTopConstraint_ = NSLayoutConstraint::constraintWithItem(headerView_, NSLayoutAttribute::Top,
                                                                  NSLayoutRelation::Equal, root,
                                                                  NSLayoutAttribute::Top, 1, 0);
    headerView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addConstraint(headerTopConstraint_);
    // Passes the stored height back in to create the header's remaining constraints, which could
    // not be made before the header was in the view tree.
    setHeaderHeight(headerHeight_);
    if (segmentControl_) {
        makeConstraints(segmentControl_, [&](ConstraintMaker& make) {
            // Tied to the header's bottom, so the bar moves with it: when a 200-point header is
            // moved up by 200, the bar sits at the top of the view.
            make.top().equalTo(headerView_->layoutBottom());
            make.left().right().equalTo(root);
            make.height().equalTo(segmentHeight_);
        });
    }
    // The paging view fills the view; the pages are placed side by side in
    // its content at each layout (layoutPages).
    scrollView_->setFrame(root->bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

// Before the view is loaded this only stores the value, and baseLayout applies it later.
void OVSegmentPageViewController::setHeaderHeight(double height) {
    headerHeight_ = height;
    if (!headerView_ || !headerView_->superview()) return;
    auto root = view();
    remakeConstraints(headerView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(root);
        make.height().equalTo(headerHeight_);
    });
}

namespace {

// What a page's refresh header added to its list's top inset while it
// refreshes (a page may start refreshing when its view loads): the header
// takes it back when it ends, so it stays beside the container's inset.
CGFloat segmentPageRefreshingRoom(const UIScrollView& list) {
    auto header = UIScrollView_Refresh::header(list);
    return header && header->state() == RefreshState::Refreshing ? header->frame().height() : 0;
}

}  // namespace

// Touches the view of every page, so all of them load up front. The page views stay in
// contentView_ from here on; changing page swaps only the child controller, not the views.
void OVSegmentPageViewController::addSubControllers() {
    for (const auto& page : controllers_) {
        auto pageView = page->view();
        contentView_->addSubview(pageView);
        if (auto list = scrollViewInPageController(page)) {
            UIEdgeInsets inset = list->contentInset();
            // With a 200-point header, a 44-point bar and a refresh header 60 points high that is
            // refreshing, the inset is 304; when the refresh ends and takes its 60 back, 244
            // remains.
            inset.top = headerHeight_ + segmentHeight_ + segmentPageRefreshingRoom(*list);
            list->setContentInset(inset);
        }
    }
    layoutPages();
}

// Sizes follow the paging view's present bounds: three pages at 375 points give a content width of
// 1125 and pages at x 0, 375 and 750. The null test covers a layout pass that comes before
// baseConfigs.
void OVSegmentPageViewController::layoutPages() {
    if (!scrollView_) return;
    const CGSize page = scrollView_->bounds().size;
    const double n = static_cast<double>(controllers_.size());
    contentView_->setFrame(CGRect{0, 0, page.width * n, page.height});
    scrollView_->setContentSize(CGSize{page.width * n, page.height});
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        controllers_[i]->view()->setFrame(CGRect{static_cast<double>(i) * page.width, 0, page.width, page.height});
    }
}

void OVSegmentPageViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    layoutPages();
}

// The list the page names wins; otherwise the page's own view is used if it is a scroll view. A
// null result means the page gets no inset and does not move the header.
Ref<UIScrollView> OVSegmentPageViewController::scrollViewInPageController(const Ref<UIViewController>& controller) {
    if (!controller) return nullptr;
    if (auto* page = dynamic_cast<OVSegmentPageViewControllerDelegate*>(controller.get())) {
        if (auto list = page->streachScrollView()) return list;
    }
    return std::dynamic_pointer_cast<UIScrollView>(controller->view());
}

void OVSegmentPageViewController::addObserverForPageController(const Ref<UIViewController>& controller) {
    auto list = scrollViewInPageController(controller);
    if (!list) return;
    Weak<OVSegmentPageViewController> weak = weakSelf<OVSegmentPageViewController>();
    // Registered under `this`, the same key that removeObseverForPageController uses. The header
    // is moved without animation because it has to track the list at each offset change.
    list->addContentOffsetObserver(this, [weak](UIScrollView& observed, CGPoint) {
        if (auto self = weak.lock()) self->adjustHeaderTopConstraintWithScrollView(observed, false);
    });
}

void OVSegmentPageViewController::removeObseverForPageController(const Ref<UIViewController>& controller) {
    if (auto list = scrollViewInPageController(controller)) list->removeContentOffsetObserver(this);
}

// Makes one page current and scrolls its list to the top when there is a header. An index out of
// range, such as -1 for no selection, is ignored. Passing the current index is allowed: the page
// is removed and added again, which reloadIndexStreachView uses to apply new insets.
void OVSegmentPageViewController::setChildViewControllerWithCurrentIndex(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(controllers_.size())) return;
    auto self = selfRef<OVSegmentPageViewController>();
    auto previous = currentDisplayController_.lock();
    if (previous) {
        // Has to come before the switch, or the old list would go on moving the header along with
        // the new one.
        if (headerHeight_ > 0) removeObseverForPageController(previous);
        previous->willMoveToParentViewController(nullptr);
        previous->removeFromParentViewController();
    }
    auto page = controllers_[static_cast<std::size_t>(index)];
    addChildViewController(page);
    page->didMoveToParentViewController(self);
    currentDisplayController_ = page;
    if (headerHeight_ > 0) {
        if (auto list = scrollViewInPageController(page)) {
            // With an inset of 244 the offset becomes -244, which shows the whole header. The
            // observer is added only after this, so the jump does not reach it and the explicit
            // call below can animate the header back; the first page, having no predecessor, is
            // placed without animation.
            list->setContentOffset(CGPoint{list->contentOffset().x, -list->contentInset().top});
            adjustHeaderTopConstraintWithScrollView(*list, previous != nullptr);
            addObserverForPageController(page);
        }
    }
}

void OVSegmentPageViewController::adjustHeaderTopConstraintWithScrollView(UIScrollView& scrollView, bool animate) {
    if (!headerTopConstraint_) return;
    // Inset plus offset is how far the list has scrolled from its top. With an inset of 244 and a
    // 200-point header, offset -244 gives 0, -144 gives 100, and 0 gives 244, cut to 200 so the
    // bar stops at the top. Pulling down to -300 gives -56, cut to 0, so the header does not
    // follow the pull.
    const double d = std::clamp(scrollView.contentInset().top + scrollView.contentOffset().y, 0.0, headerHeight_);
    headerTopConstraint_->setConstant(-d);
    if (animate) {
        auto root = view();
        // The new constant takes effect at layout, so forcing the layout inside the block is what
        // makes the move animate.
        UIView::animateWithDuration(kHeaderAnimationDuration, [root] { root->layoutIfNeeded(); });
    }
}

void OVSegmentPageViewController::setBarIndex(std::int64_t index) {
    if (!segmentControl_) return;
    segmentControl_->setSelectedSegmentIndex(static_cast<int>(index));
    // Image segments show their selected image while selected.
    for (std::size_t i = 0; i < normalImages_.size(); ++i) {
        // Text bars have empty image lists, so this loop does nothing for them. For image bars all
        // segments are set again, which also restores the one selected before.
        segmentControl_->setImage(static_cast<std::int64_t>(i) == index ? selectedImages_[i] : normalImages_[i], i);
    }
}

void OVSegmentPageViewController::segmentControlDidChangedValue() {
    const std::int64_t i = segmentControl_->selectedSegmentIndex();
    setBarIndex(i);
    // Jumps without animation: segment 2 with a width of 375 goes to x 750.
    scrollView_->setContentOffset(CGPoint{static_cast<double>(i) * scrollViewBounds_.width(), 0});
    setChildViewControllerWithCurrentIndex(i);
}

// Falls back to the paging view's width while scrollViewBounds_ is still empty; callers treat a
// result of 0 as not laid out and return.
double OVSegmentPageViewController::pageWidth() const {
    return scrollViewBounds_.width() > 0 ? scrollViewBounds_.width() : scrollView_->bounds().width();
}

void OVSegmentPageViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (&scrollView != scrollView_.get()) return;
    const double screenWidth = UIScreen::mainScreen()->bounds().width();
    // While the rotation flag is set, scrolling does not change the bar. A saved offset is
    // scrolled back to, and the flag clears once the offset reaches the last page, x 1334 for
    // three pages on a 667-point screen.
    if (isChangeOrigin_) {
        if (currentOffset_.x > 0) {
            scrollView_->setContentOffset(currentOffset_, true);
            if (scrollView_->contentOffset().x >= static_cast<double>(controllers_.size() - 1) * screenWidth) {
                isChangeOrigin_ = false;
            }
        }
        return;
    }
    const double width = pageWidth();
    if (width <= 0 || !segmentControl_) return;
    // Adding half a page makes the bar switch midway: at width 375, offset 180 gives 0.98 and
    // stays on 0, while 200 gives 1.03 and selects 1. Only the bar changes here; the child
    // controller waits for the swipe to end. The clamp covers the bounce past either end.
    const auto nearest = static_cast<std::int64_t>((width * 0.5 + scrollView.contentOffset().x) / width);
    const auto last = static_cast<std::int64_t>(controllers_.size()) - 1;
    setBarIndex(std::clamp<std::int64_t>(nearest, 0, last));
}

void OVSegmentPageViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    if (&scrollView != scrollView_.get()) return;
    const double width = pageWidth();
    if (width <= 0) return;
    const auto last = static_cast<std::int64_t>(controllers_.size()) - 1;
    // At rest no half page is added: 750 / 375 gives page 2.
    const auto i = std::clamp<std::int64_t>(static_cast<std::int64_t>(scrollView.contentOffset().x / width), 0, last);
    setBarIndex(i);
    // A swipe that ends on the page it started from leaves that page's list
    // where the user left it; only a new page is made current (and so
    // scrolled to its top).
    if (controllers_[static_cast<std::size_t>(i)] == currentDisplayController_.lock()) return;
    setChildViewControllerWithCurrentIndex(i);
}

// Applies changed header or bar heights to one page. Only the page of the selected segment is made
// current again, which scrolls it to its top; the other lists just get the new inset.
void OVSegmentPageViewController::reloadIndexStreachView(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(controllers_.size())) return;
    auto page = controllers_[static_cast<std::size_t>(index)];
    if (auto list = scrollViewInPageController(page)) {
        UIEdgeInsets inset = list->contentInset();
        inset.top = headerHeight_ + segmentHeight_ + segmentPageRefreshingRoom(*list);
        list->setContentInset(inset);
    }
    if (segmentControl_ && segmentControl_->selectedSegmentIndex() == index) {
        setBarIndex(index);
        setChildViewControllerWithCurrentIndex(index);
    }
}

void OVSegmentPageViewController::reloadAllStreachView() {
    for (std::size_t i = 0; i < controllers_.size(); ++i) reloadIndexStreachView(static_cast<std::int64_t>(i));
}

void OVSegmentPageViewController::willChangeStatusBarOrientation(const NSNotification& notification) {
    isChangeOrigin_ = true;
    if (orientationIn(notification) == kSegmentLandscapeRight && scrollView_) currentOffset_ = scrollView_->contentOffset();
}

void OVSegmentPageViewController::didChangeStatusBarOrientation(const NSNotification& notification) {
    if (orientationIn(notification) != kSegmentLandscapeRight || !scrollView_) return;
    const double screenWidth = UIScreen::mainScreen()->bounds().width();
    // Short of the last page the flag is cleared at once. On the last page it stays set, and
    // scrollViewDidScroll is left to clear it.
    if (scrollView_->contentOffset().x < static_cast<double>(controllers_.size() - 1) * screenWidth) {
        isChangeOrigin_ = false;
    }
}

Ref<UIImage> OVSegmentPageViewController::imageWithTitle(const std::string& title, const Ref<UIImage>& icon,
                                                         const Ref<UIColor>& titleColor) {
    auto container = New<UIView>();
    container->setBackgroundColor(UIColor::whiteColor());
    auto iconView = New<UIImageView>(icon);
    const CGSize iconSize = icon ? icon->size() : CGSize{};
    iconView->setFrame(CGRect{0, 0, iconSize.width, iconSize.height});
    auto label = New<UILabel>();
    label->setText(title);
    label->setTextColor(titleColor);
    label->setFont(UIFont::systemFontOfSize(12));
    label->setFrame(CGRect{0, iconSize.height + 5, 0, 0});
    label->sizeToFit();
    container->addSubview(iconView);
    container->addSubview(label);
    // The wider of icon and title sets the width, and the icon is then centred in it. A 20 by 20
    // icon over a 40 by 15 title gives a 40 by 40 image with the icon at x 10. The title's size is
    // known only after sizeToFit, hence the second frame for the icon.
    const double width = std::max(iconView->frame().width(), label->frame().width());
    container->setFrame(CGRect{0, 0, width, label->frame().maxY()});
    iconView->setFrame(CGRect{(width - iconView->frame().width()) * 0.5, 0, iconSize.width, iconSize.height});
    return UIImage_OVTinted::ConvertViewToPngImage(container);
}

// Does nothing until the bar exists, so call it after the view has loaded. Call it once per bar,
// because each call adds another base line.
void OVSegmentPageViewController::applyAccentTextSegmentLook(const Ref<UIColor>& accent) {
    const auto& bar = segmentControl_;
    if (!bar) return;
    OVSegmentStripeStyle::apply(*bar, accent, 3, {UIFont::systemFontOfSize(14), UIColor_HexString::colorWithHexString("0x666666")},
                                {UIFont::systemFontOfSize(16), accent});
    OVSegmentStripeStyle::addBaseLine(*bar, accent);
}

void OVSegmentPageViewController::embedInParent(const Ref<UIViewController>& parent, const Ref<UIView>& header) {
    if (!parent) return;
    auto self = selfRef<OVSegmentPageViewController>();
    parent->addChildViewController(self);
    // Asking for view() loads it if needed, which runs viewDidLoad and creates headerView_; the
    // header can therefore be inserted further down even when this is the first use of the
    // controller.
    view()->setFrame(parent->view()->bounds());
    parent->view()->addSubview(view());
    didMoveToParentViewController(parent);
    if (header && headerView_) {
        headerView_->addSubview(header);
        makeConstraints(header, [&](ConstraintMaker& make) { make.edges().equalTo(headerView_); });
    }
}
