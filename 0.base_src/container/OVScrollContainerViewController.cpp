/*
 * Builds a tabbed pager: a menu bar on top, a horizontal paging view below, and a drop-down panel
 * for picking or reordering the tabs. Taps on the menu go through scrollMenuViewSelectedIndex,
 * while swipes come in through the scroll callbacks; both paths end by updating currentIndex_,
 * swapping the shown child and telling the delegate. The position in childControllers_ ties
 * together page frames, menu items and currentIndex_, so a reorder has to update them together.
 * Most subviews are made on first use and read their colours at that moment, so the look must be
 * configured before the view loads. Closures handed to the notification center, the button and the
 * tap recognizer hold the container weakly.
 */
#include "container/OVScrollContainerViewController.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "container/OVBaseCollectionObject.h"
#include "container/OVContainerScrollView.h"
#include "container/OVContainerPages.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "storage/NSBundle.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "widgets/OVScrollMenuView.h"

namespace {
constexpr int kContainerLandscapeRight = 3;

// Gives 0 when the key is absent or its value is not a number. Since 0 differs from
// kContainerLandscapeRight, the two rotation handlers then treat the notification as some other
// orientation.
int containerOrientationIn(const NSNotification& notification) {
    const Value& info = notification.userInfo();
    auto it = info.find(UIApplicationStatusBarOrientationUserInfoKey);
    return it != info.end() && it->is_number() ? it->get<int>() : 0;
}
}  // namespace

Ref<OVScrollContainerViewController> OVScrollContainerViewController::initWithControllers(
    const std::vector<Ref<UIViewController>>& controllers, double topBarHeight, const Ref<UIViewController>& parent) {
    auto container = New<OVScrollContainerViewController>();
    if (parent) {
        parent->addChildViewController(container);
        container->didMoveToParentViewController(parent);
    }
    container->topBarHeight_ = topBarHeight;
    container->childControllers_ = controllers;
    // A null controller still adds an empty title, so titles_ and childControllers_ start out with
    // matching indices.
    for (const auto& c : controllers) container->titles_.push_back(c ? c->title() : std::string());
    container->shadowViewHeight_ = 0.5;
    container->titleOrderTextColor = UIColor::whiteColor();
    container->orderCollectBackColor = UIColor::whiteColor();
    container->menuItemMargin = kMarginNotSet;
    return container;
}

OVScrollContainerViewController::~OVScrollContainerViewController() {
    // The observers are registered under this raw pointer, so they must be gone before the address
    // can be reused.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void OVScrollContainerViewController::setIsNeedChangeOrigin(bool on) {
    isNeedChangeOrigin_ = on;
    if (!on) return;
    // A strong reference in these closures would let the notification center keep the container
    // alive, and the destructor that unregisters it would never run.
    Weak<OVScrollContainerViewController> weak = weakSelf<OVScrollContainerViewController>();
    auto& center = NSNotificationCenter::defaultCenter();
    // Dropping earlier registrations first means that switching this on twice does not make each
    // handler run twice per rotation.
    center.removeObserver(this);
    center.addObserver(this, UIApplicationWillChangeStatusBarOrientationNotification, [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->willChangeStatusBarOrientation(n);
    });
    center.addObserver(this, UIApplicationDidChangeStatusBarOrientationNotification, [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->didChangeStatusBarOrientation(n);
    });
}

// ---- views ----

CGRect OVScrollContainerViewController::pagingFrame() const {
    // Uses viewIfLoaded() so that asking for the frame does not itself load the view; until then
    // the screen bounds stand in. With a 375 x 667 view and topBarHeight_ 0 the pages start at y
    // 64 and are 603 high.
    const CGRect b = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen()->bounds();
    return CGRect{0, topBarHeight_ + kBarHeight, b.width(), b.height() - topBarHeight_ - kBarHeight};
}

Ref<OVContainerScrollView> OVScrollContainerViewController::contentScrollView() {
    if (!contentScrollView_) {
        contentScrollView_ = New<OVContainerScrollView>(pagingFrame());
        contentScrollView_->setBackgroundColor(containerBackColor);
        contentScrollView_->setPagingEnabled(true);
        contentScrollView_->setDelegate(Weak<UIScrollViewDelegate>(selfRef<OVScrollContainerViewController>()));
        contentScrollView_->setShowsHorizontalScrollIndicator(false);
        // UIKit scrolls to the top on a status-bar tap only if a single visible scroll view has
        // this on, so the pager opts out here and the menu strip does so in viewDidLoad.
        contentScrollView_->setScrollsToTop(false);
    }
    return contentScrollView_;
}

Ref<OVScrollMenuView> OVScrollContainerViewController::menuView() {
    if (!menuView_) {
        const CGFloat width = viewIfLoaded() ? viewIfLoaded()->bounds().width() : UIScreen::mainScreen()->bounds().width();
        // The row stops short of the right edge to leave room for the order button: 375 wide gives
        // a menu of 331.
        menuView_ = New<OVScrollMenuView>(CGRect{0, kStatusBarHeight, width - kOrderButtonSize, kMenuRowHeight});
        menuView_->setAutoresizingMask(UIViewAutoresizingFlexibleBottomMargin);
        menuView_->setViewbackgroudColor(UIColor::clearColor());
        menuView_->setDelegate(Weak<OVScrollMenuViewDelegate>(selfRef<OVScrollContainerViewController>()));
    }
    return menuView_;
}

Ref<UIView> OVScrollContainerViewController::shadowView() {
    if (!shadowView_) {
        shadowView_ = New<UIView>();
        shadowView_->setHidden(!showShadowView_);
    }
    return shadowView_;
}

void OVScrollContainerViewController::setShowShadowView(bool on) {
    showShadowView_ = on;
    // Going through shadowView() creates the line if needed, so this setter works before the view
    // loads as well as after.
    shadowView()->setHidden(!on);
}

void OVScrollContainerViewController::setShadowBackColor(const Ref<UIColor>& color) {
    shadowBackColor_ = color;
    shadowView()->setBackgroundColor(color);
}

void OVScrollContainerViewController::setShadowViewHeight(double height) {
    shadowViewHeight_ = height;
    // Before the line exists only the value is stored; viewDidLoad later builds the frame from it.
    if (!shadowView_) return;
    CGRect f = shadowView_->frame();
    f.size.height = height;
    shadowView_->setFrame(f);
}

// Assembles the hierarchy from back to front: the pages, then the bar, then the bar's contents.
// Subviews added later lie on top, so the order of the addSubview calls matters.
void OVScrollContainerViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->insertSubview(New<UIView>(), 0);
    auto pages = contentScrollView();
    pages->setFrame(pagingFrame());
    root->addSubview(pages);
    const CGSize page = pages->frame().size;
    // One page width per child, null ones included: four children at 375 make 1500.
    pages->setContentSize(CGSize{page.width * static_cast<double>(childControllers_.size()), page.height});
    for (std::size_t i = 0; i < childControllers_.size(); ++i) {
        // A null child leaves its page blank but keeps its slot, so the later pages still sit at
        // index times width. The views of the other children are all loaded here, not when first
        // shown.
        if (!childControllers_[i]) continue;
        auto pageView = childControllers_[i]->view();
        pageView->setFrame(CGRect{static_cast<double>(i) * page.width, 0, page.width, page.height});
        pages->addSubview(pageView);
    }
    const CGFloat width = root->bounds().width();
    navigationBar_ = New<UINavigationBar>(CGRect{0, 0, width, kBarHeight});
    navigationBar_->setBarTintColor(menuBackGroudColor);
    navigationBar_->setTranslucent(false);
    root->addSubview(navigationBar_);

    auto menu = menuView();
    menu->setItemfont(menuItemFont);
    menu->setMenuItemSelectedFont(menuItemSelectedFont);
    menu->setItemTitleColor(menuItemTitleColor);
    menu->setItemIndicatorColor(menuIndicatorColor);
    menu->setTitleSelectedBackColor(titleSelectedBackColor);
    menu->setTitleunSelectedBackColor(titleunSelectedBackColor);
    menu->setIsVariableWidthForItem(isVariableWidthForItem);
    menu->scrollView()->setScrollsToTop(false);
    // Widths and begin margins of zero or less, and the kMarginNotSet marker, are not passed on,
    // which leaves the menu's own values in force.
    if (menuItemWidth > 0) menu->setMenuItemWidth(menuItemWidth);
    if (menuItemMargin != kMarginNotSet) menu->setMenuItemMargin(menuItemMargin);
    if (menuItemBeginMargin > 0) menu->setMenuViewBeginMargin(menuItemBeginMargin);
    menu->setItemTitleArray(titles_);
    navigationBar_->addSubview(menu);

    // This row lies over the menu in the same place and starts hidden; animatePanel shows one of
    // the two and hides the other.
    navigationBar_->addSubview(orderMenuBackView());
    orderMenuBackView()->setHidden(true);

    auto accent = New<UIView>(CGRect{0, kBarHeight - 1, width, 1});
    accent->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    accent->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe8b20c"));
    navigationBar_->addSubview(accent);

    auto line = shadowView();
    // Sits on the bar's bottom edge: at the default height of 0.5 it starts at y 63.5, over the
    // lower half of the accent line added just before it.
    line->setFrame(CGRect{0, kBarHeight - shadowViewHeight_, width, shadowViewHeight_});
    line->setBackgroundColor(shadowBackColor_);
    line->setHidden(!showShadowView_);
    navigationBar_->addSubview(line);

    auto button = orderTitleButton();
    button->setFrame(CGRect{width - kOrderButtonSize, kStatusBarHeight, kOrderButtonSize, kOrderButtonSize});
    button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleBottomMargin);
    // Added after the full-width title row, so the button stays on top of it and can still be
    // tapped to close the panel.
    navigationBar_->addSubview(button);

    // Runs last because it needs the menu items and the page width set up above. With no children
    // it returns at once.
    scrollMenuViewSelectedIndex(0);
}

// Repeats the sizing on each layout pass, so the page size and the scrollable width follow changes
// of the view's bounds.
void OVScrollContainerViewController::viewWillLayoutSubviews() {
    OVBaseViewController::viewWillLayoutSubviews();
    auto pages = contentScrollView();
    pages->setFrame(pagingFrame());
    const CGSize page = pages->frame().size;
    pages->setContentSize(CGSize{page.width * static_cast<double>(childControllers_.size()), page.height});
    const CGFloat width = view()->bounds().width();
    // hideChooseItem is read on each pass, so a change shows at the next layout. When it is set
    // the menu takes the full width and the button shrinks to an empty rectangle.
    if (hideChooseItem) {
        menuView()->setFrame(CGRect{0, kStatusBarHeight, width, kMenuRowHeight});
        orderTitleButton()->setFrame(CGRect());
    } else {
        menuView()->setFrame(CGRect{0, kStatusBarHeight, width - kOrderButtonSize, kMenuRowHeight});
        orderTitleButton()->setFrame(
            CGRect{width - kOrderButtonSize, kStatusBarHeight, kOrderButtonSize, kOrderButtonSize});
    }
}

void OVScrollContainerViewController::viewDidAppear(bool animated) {
    OVBaseViewController::viewDidAppear(animated);
    // Only the first appearance selects again, now with the laid-out sizes, which may differ from
    // those in viewDidLoad. The delegate therefore hears about the starting page from both places;
    // later appearances leave the position alone.
    if (viewHadApper_) return;
    scrollMenuViewSelectedIndex(currentIndex_);
    viewHadApper_ = true;
}

// ---- paging ----

double OVScrollContainerViewController::menuOffsetForIndex(double index) const {
    // Reads the field and not menuView(), since a const method cannot create the menu.
    if (!menuView_) return 0;
    const auto n = static_cast<double>(menuView_->itemViewArray().size());
    // With a single item there is nothing to scroll.
    if (n <= 1) return 0;
    const auto& strip = menuView_->scrollView();
    const double range = strip->contentSize().width - strip->frame().width();
    // Spreads the strip's scrollable distance evenly over the items, so the first item maps to 0
    // and the last to the far end. With 600 of content in a 331 wide strip and 5 items the range
    // is 269, and index 2 gives 269 * 2 / 4 = 134.5.
    return range * index / (n - 1);
}

// Moves the pages with the delegate detached. Otherwise scrollViewDidScroll would take the jump
// for a finger movement and shift the menu as well. The previous delegate is read first and put
// back afterwards.
void OVScrollContainerViewController::setPagingOffsetQuietly(double x) {
    auto pages = contentScrollView();
    auto delegate = pages->delegate();
    pages->setDelegate(Weak<UIScrollViewDelegate>());
    pages->setContentOffset(CGPoint{x, 0});
    pages->setDelegate(delegate);
}

// The full page change: menu strip, indicator, title colours, page offset, child controller and
// delegate, in that order. An index outside the children changes nothing, which also covers an
// empty container.
void OVScrollContainerViewController::scrollMenuViewSelectedIndex(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(childControllers_.size())) return;
    // Must be worked out before currentIndex_ is overwritten on the next line. Selecting the
    // current page again counts as not forward.
    const bool forward = currentIndex_ < index;
    currentIndex_ = index;
    auto menu = menuView();
    auto strip = menu->scrollView();
    strip->setContentOffset(CGPoint{menuOffsetForIndex(static_cast<double>(index)), strip->contentOffset().y}, true);
    // Capturing by reference works because UIKit runs the animations block before
    // animateWithDuration returns, while these locals still exist.
    UIView::animateWithDuration(kMenuSelectDuration, [&] {
        menu->setIndicatorViewFrameWithRatio(0, forward, index);
        menu->setItemTextColor(menuItemTitleColor, menuItemSelectedTitleColor, index);
    });
    setPagingOffsetQuietly(static_cast<double>(index) * contentScrollView()->frame().width());
    setChildViewControllerWithCurrentIndex(index);
    // The delegate is told last, when currentIndex_, the page offset and the shown child already
    // agree.
    if (auto d = delegate()) d->containerViewItemIndex(currentIndex_, childControllers_[static_cast<std::size_t>(index)]);
}

void OVScrollContainerViewController::scrollMenuView(OVScrollMenuView&, std::int64_t selectedIndex) {
    // A tap on another title changes the page; a tap on the current one is only reported to the
    // delegate.
    if (selectedIndex != currentIndex_) {
        scrollMenuViewSelectedIndex(selectedIndex);
    } else if (auto d = delegate()) {
        // setCurrentIndex stores whatever it is given and the list may be empty, so the index is
        // checked before it is used.
        if (currentIndex_ >= 0 && currentIndex_ < static_cast<std::int64_t>(childControllers_.size())) {
            d->containerViewTapCurrentController(childControllers_[static_cast<std::size_t>(currentIndex_)]);
        }
    }
}

void OVScrollContainerViewController::setChildViewControllerWithCurrentIndex(std::int64_t index) {
    OVContainerPages::showChildAtIndex(selfRef<OVScrollContainerViewController>(), childControllers_, contentScrollView(), index);
}

// Keeps the menu in step with a swipe. currentIndex_ stays at the page where the swipe began until
// scrollViewDidEndDecelerating, so progress is measured from there towards the neighbour t.
void OVScrollContainerViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (&scrollView != contentScrollView_.get() || !menuView_) return;
    const CGRect f = scrollView.frame();
    const double p = std::min(f.width(), f.height());
    const double c = static_cast<double>(currentIndex_);
    const double x = scrollView.contentOffset().x;
    if (p > 0) {
        const bool forward = x > c * p;
        const double t = forward ? c + 1 : c - 1;
        // Pulling past the first or last page has no neighbour to move towards, so the menu stays
        // where it is.
        if (t >= 0 && t < static_cast<double>(childControllers_.size())) {
            // Signed share of a page moved. With p 375 and page 1 current, x 468.75 gives r 0.25
            // towards page 2, and x 281.25 gives r -0.25 towards page 0.
            const double r = (x - c * p) / p;
            const double oc = menuOffsetForIndex(c), ot = menuOffsetForIndex(t);
            auto strip = menuView_->scrollView();
            if (forward) {
                strip->setContentOffset(CGPoint{oc + r * (ot - oc), strip->contentOffset().y});
                menuView_->setIndicatorViewFrameWithRatio(r, true, currentIndex_);
            } else {
                // r is zero or negative here, so subtracting moves the strip from oc towards ot: r
                // -0.25 covers a quarter of the way.
                strip->setContentOffset(CGPoint{oc - r * (ot - oc), strip->contentOffset().y});
                // The ratio is passed as a positive share. The index is the left item of the pair,
                // as in the forward case, where that is currentIndex_.
                menuView_->setIndicatorViewFrameWithRatio(-r, false, static_cast<std::int64_t>(t));
            }
        }
    }
    if (isChangeOrigin_ && currentOffset_.x > 0) {
        // Cleared before scrolling, because the new offset calls this method again and would
        // otherwise restart the restore each time.
        isChangeOrigin_ = false;
        scrollView.setContentOffset(currentOffset_, true);
    }
}

void OVScrollContainerViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    if (&scrollView != contentScrollView_.get()) return;
    const double width = scrollView.frame().width();
    if (width <= 0) return;
    // The cast drops the fraction: offset 750 at width 375 is page 2. A swipe that falls back to
    // its starting page returns below without notifying anyone.
    const auto index = static_cast<std::int64_t>(scrollView.contentOffset().x / width);
    if (index == currentIndex_ || index < 0 || index >= static_cast<std::int64_t>(childControllers_.size())) return;
    currentIndex_ = index;
    // Only the colours need changing, since scrollViewDidScroll has already carried the indicator
    // and the strip along.
    menuView()->setItemTextColor(menuItemTitleColor, menuItemSelectedTitleColor, index);
    // Here the delegate hears of the page before the child controller is swapped, the reverse of
    // the order in scrollMenuViewSelectedIndex.
    if (auto d = delegate()) d->containerViewItemIndex(index, childControllers_[static_cast<std::size_t>(index)]);
    setChildViewControllerWithCurrentIndex(index);
}

void OVScrollContainerViewController::willChangeStatusBarOrientation(const NSNotification& notification) {
    // Drops a restore still pending from an earlier rotation.
    isChangeOrigin_ = false;
    // UIKit puts the coming orientation in this notification, so the offset saved is the one from
    // before the turn into landscape right.
    if (containerOrientationIn(notification) == kContainerLandscapeRight) {
        currentOffset_ = contentScrollView()->contentOffset();
    }
}

void OVScrollContainerViewController::didChangeStatusBarOrientation(const NSNotification& notification) {
    // In the did-change notification UIKit passes the previous orientation, so this continues only
    // after leaving landscape right.
    if (containerOrientationIn(notification) != kContainerLandscapeRight) return;
    const double last = static_cast<double>(childControllers_.size()) - 1;
    // Arms the restore if the pager has ended up exactly on the last page, measured in screen
    // widths: four children on a 375 wide screen means offset 1125. The next scrollViewDidScroll
    // then returns to currentOffset_.
    if (contentScrollView()->contentOffset().x == last * UIScreen::mainScreen()->bounds().width()) {
        isChangeOrigin_ = true;
    }
}

// ---- channel-order panel ----

void OVScrollContainerViewController::setBaseCollectObject(const Ref<OVBaseCollectionObject>& object) {
    baseCollectObject_ = object;
    if (object) object->setDelegate(Weak<OVBaseCollectionObjectDelegate>(selfRef<OVScrollContainerViewController>()));
}

Ref<UIButton> OVScrollContainerViewController::orderTitleButton() {
    if (!orderTitleButton_) {
        orderTitleButton_ = UIButton::buttonWithType(UIButtonType::Custom);
        orderTitleButton_->setBackgroundColor(UIColor::clearColor());
        orderTitleButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        orderTitleButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        orderTitleButton_->setImage(UIImage_Orvyn::ovImageNamed("more2_normal"), UIControlStateNormal);
        orderTitleButton_->setAccessibilityLabel("频道排序");
        // The container owns the button, so a strong capture in its action would form a cycle and
        // neither would be freed.
        Weak<OVScrollContainerViewController> weak = weakSelf<OVScrollContainerViewController>();
        orderTitleButton_->addTarget(
            weak,
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->orderTitleAction();
            },
            UIControlEventTouchUpInside);
    }
    return orderTitleButton_;
}

Ref<UIView> OVScrollContainerViewController::orderMenuBackView() {
    if (!orderMenuBackView_) {
        const CGFloat width = viewIfLoaded() ? viewIfLoaded()->bounds().width() : UIScreen::mainScreen()->bounds().width();
        orderMenuBackView_ = New<UIView>(CGRect{0, kStatusBarHeight, width, kMenuRowHeight});
        orderMenuBackView_->setBackgroundColor(UIColor::clearColor());
        orderMenuBackView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
        orderMenuBackView_->addSubview(orderMenuBackLabel());
    }
    return orderMenuBackView_;
}

Ref<UILabel> OVScrollContainerViewController::orderMenuBackLabel() {
    if (!orderMenuBackLabel_) {
        orderMenuBackLabel_ = New<UILabel>(CGRect{20, 0, 100, kMenuRowHeight});
        orderMenuBackLabel_->setFont(UIFont::systemFontOfSize(14));
        // The colour is read once, and viewDidLoad already creates this label, so
        // titleOrderTextColor has to be set before the view loads.
        orderMenuBackLabel_->setTextColor(titleOrderTextColor);
        orderMenuBackLabel_->setTextAlignment(NSTextAlignment::Left);
        orderMenuBackLabel_->setText(NSBundle::mainBundle()->localizedString("频道排序", "频道排序"));
    }
    return orderMenuBackLabel_;
}

Ref<UIView> OVScrollContainerViewController::backGroundView() {
    if (!backGroundView_) {
        const CGRect b = view()->bounds();
        backGroundView_ = New<UIView>(CGRect{0, kBarHeight, b.width(), b.height()});
        // Starts fully transparent, ready for animatePanel to fade it in to 0.3 and back out to 0.
        backGroundView_->setBackgroundColor(UIColor::colorWithWhite(0, 0));
        backGroundView_->setOpaque(false);
        backGroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        Weak<OVScrollContainerViewController> weak = weakSelf<OVScrollContainerViewController>();
        backGroundView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer& tap) {
            auto self = weak.lock();
            if (self && tap.state() == UIGestureRecognizerState::Recognized) self->backgroundTapped();
        }));
    }
    return backGroundView_;
}

Ref<UICollectionView> OVScrollContainerViewController::collectionView() {
    if (!collectionView_) {
        collectionView_ = OVBaseCollectionObject::genDragCollectionView();
        // The grid is wired to its data source and delegate only while it is being made, so
        // setBaseCollectObject has to be called before the first use of collectionView().
        if (baseCollectObject_) {
            collectionView_->setDataSource(Weak<UICollectionViewDataSource>(baseCollectObject_));
            collectionView_->setDelegate(Weak<UICollectionViewDelegate>(baseCollectObject_));
        }
        collectionView_->setBackgroundColor(orderCollectBackColor);
    }
    return collectionView_;
}

void OVScrollContainerViewController::orderTitleAction() {
    if (!show_) {
        if (baseCollectObject_) {
            const double width = contentScrollView()->frame().width();
            // Passes the page under the current offset to the grid object before the panel opens,
            // so the value is in place when animatePanel reloads the grid. A zero width gives 0
            // instead of a division by zero.
            baseCollectObject_->setCurrentIndex(
                width > 0 ? static_cast<std::int64_t>(contentScrollView()->contentOffset().x / width) : 0);
        }
        animatePanel(true);
        show_ = true;
    } else {
        animatePanel(false);
        show_ = false;
    }
}

void OVScrollContainerViewController::backgroundTapped() {
    animatePanel(false);
    show_ = false;
}

void OVScrollContainerViewController::animatePanel(bool forward) {
    auto root = view();
    // The closing completions run after the controller may have gone; the
    // panel stays only when it was opened again meanwhile.
    Weak<OVScrollContainerViewController> weak = weakSelf<OVScrollContainerViewController>();
    // If the panel is closed and opened again 0.1 s later, the first closing completion finds
    // show_ true and leaves the views in place. If the container is gone this returns false, and
    // they are removed.
    auto reopened = [weak] {
        auto self = weak.lock();
        return self && self->show_;
    };
    // The button.
    orderTitleButton()->setTitleColor(forward ? UIColor::lightGrayColor() : UIColor::whiteColor(),
                                      UIControlStateNormal);
    // The title row: visibility flips; the block only carries it.
    auto menu = menuView();
    auto titleRow = orderMenuBackView();
    if (forward) {
        menu->setHidden(true);
        UIView::animateWithDuration(kPanelDuration, [titleRow] { titleRow->setHidden(false); });
    } else {
        titleRow->setHidden(true);
        UIView::animateWithDuration(kPanelDuration, [menu] { menu->setHidden(false); });
    }
    // The dimming layer.
    auto dim = backGroundView();
    if (forward) {
        // Adding a view that is already in the hierarchy only moves it to the front, so reopening
        // during the closing fade is fine.
        root->addSubview(dim);
        UIView::animateWithDuration(kPanelDuration, [dim] { dim->setBackgroundColor(UIColor::colorWithWhite(0, 0.3)); });
    } else {
        UIView::animateWithDuration(
            kPanelDuration, [dim] { dim->setBackgroundColor(UIColor::colorWithWhite(0, 0)); },
            [dim, reopened](bool) {
                if (!reopened()) dim->removeFromSuperview();
            });
    }
    // The grid drops down from under the bar.
    auto grid = collectionView();
    if (forward) {
        // Starts with zero height at the bar's lower edge, so the animation below unrolls it
        // downwards to kPanelGridHeight.
        grid->setFrame(CGRect{0, kBarHeight, root->bounds().width(), 0});
        // Added after the dimming layer, so the grid lies above it and touches on its cells do not
        // count as background taps.
        root->addSubview(grid);
        grid->reloadData();
        UIView::animateWithDuration(kPanelDuration, [grid] {
            CGRect f = grid->frame();
            f.size.height = kPanelGridHeight;
            grid->setFrame(f);
        });
    } else {
        UIView::animateWithDuration(
            kPanelDuration,
            [grid] {
                CGRect f = grid->frame();
                f.size.height = 0;
                grid->setFrame(f);
            },
            [grid, reopened](bool) {
                if (!reopened()) grid->removeFromSuperview();
            });
    }
}

void OVScrollContainerViewController::collectionObjectDidSelectItemAtIndexPath(OVBaseCollectionObject&,
                                                                               const NSIndexPath& indexPath) {
    // orderTitleAction toggles, so without the check a selection made with the panel closed would
    // open it.
    if (show_) orderTitleAction();
    // The choice is handed to the menu and not straight to scrollMenuViewSelectedIndex.
    menuView()->selectedIndexItem(indexPath.item());
}

void OVScrollContainerViewController::collectionObjectDidMoveItemAtIndexPath(OVBaseCollectionObject&,
                                                                             const NSIndexPath& from,
                                                                             const NSIndexPath& to) {
    // A negative item turns into a huge unsigned value, so the single upper check on the next line
    // rejects it too.
    const auto a = static_cast<std::size_t>(from.item()), b = static_cast<std::size_t>(to.item());
    if (a >= childControllers_.size() || b >= childControllers_.size()) return;
    // Remembers the shown controller itself, since its index may change in the move. It stays null
    // if currentIndex_ is out of range or the slot is empty.
    auto shown = currentIndex_ >= 0 && currentIndex_ < static_cast<std::int64_t>(childControllers_.size())
                     ? childControllers_[static_cast<std::size_t>(currentIndex_)]
                     : nullptr;
    menuView()->moveItemFromIndex(from.item(), to.item());
    auto moved = childControllers_[a];
    childControllers_.erase(childControllers_.begin() + static_cast<std::ptrdiff_t>(a));
    // b is the position in the finished list. Moving 0 to 2 in A B C D first leaves B C D, then
    // gives B C A D. After the erase b is at most the new size, so the insert position is valid.
    childControllers_.insert(childControllers_.begin() + static_cast<std::ptrdiff_t>(b), moved);
    auto pages = contentScrollView();
    const CGSize page = pages->frame().size;
    for (std::size_t i = 0; i < childControllers_.size(); ++i) {
        auto pageView = childControllers_[i] ? childControllers_[i]->viewIfLoaded() : nullptr;
        // Only views already placed in the pager are moved to their new slots; viewIfLoaded()
        // avoids loading a view just for this.
        if (pageView && pageView->superview() == pages) {
            pageView->setFrame(CGRect{static_cast<double>(i) * page.width, 0, page.width, page.height});
        }
    }
    if (shown) {
        // The shown controller is still in the list, so the search finds it. In the example above,
        // with A shown, currentIndex_ goes from 0 to 2.
        currentIndex_ = std::find(childControllers_.begin(), childControllers_.end(), shown) - childControllers_.begin();
    }
    // Jumps to the shown page's new slot, so the user keeps seeing the same screen. The delegate
    // is not notified, as the visible page has not changed.
    setPagingOffsetQuietly(static_cast<double>(currentIndex_) * page.width);
}
