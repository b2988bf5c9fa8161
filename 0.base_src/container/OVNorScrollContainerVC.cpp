/*
 * Builds the title row and the pages in viewDidLoad, sizes them again before each layout, and
 * keeps titles, indicator and child containment in step with the current page. A title tap and a
 * finished swipe both set currentIndex_, then call setChildViewControllerWithCurrentIndex and
 * didSelectedTitleItemAtIndex. While the pages are moving, scrollViewDidScroll shifts only the
 * indicator. Each label's tag carries its page index from viewDidLoad to the tap handler.
 */
#include "container/OVNorScrollContainerVC.h"
#include "container/OVContainerPages.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"

Ref<OVNorScrollContainerVC> OVNorScrollContainerVC::initWithControllers(
    const std::vector<Ref<UIViewController>>& controllers, double topBarHeight, const Ref<UIViewController>& parent) {
    auto container = New<OVNorScrollContainerVC>();
    // A null parent is allowed and leaves the container without one; the owner then has to attach
    // it.
    if (parent) {
        parent->addChildViewController(container);
        container->didMoveToParentViewController(parent);
    }
    container->topBarHeight_ = topBarHeight;
    container->childControllers_ = controllers;
    // A null controller still gets an empty title, so that title i keeps matching child i.
    for (const auto& c : controllers) container->titles_.push_back(c ? c->title() : std::string());
    container->setAttr();
    return container;
}

// Runs at the end of initWithControllers, so custom colours, fonts and indicator height have to be
// set after that call. Those read in viewDidLoad must also be set before the view loads.
void OVNorScrollContainerVC::setAttr() {
    menuItemTitleColor_ = UIColor_HexString::colorWithHexString("0x666666");
    menuItemSelectedTitleColor_ = UIColor_HexString::colorWithHexString("0x36a6fa");
    menuBackGroudColor_ = UIColor::whiteColor();
    menuIndicatorColor_ = UIColor_HexString::colorWithHexString("0x36a6fa");
    indicatorHeight_ = 3;
    menuItemFont_ = UIFont::systemFontOfSize(14);
    menuItemSelectedFont_ = UIFont::systemFontOfSize(14);
}

// The stored flag gates title taps, while the scroll view's own switch gates swipes; both have to
// change together to lock or unlock paging fully.
void OVNorScrollContainerVC::setScrollEnable(bool on) {
    scrollEnabled_ = on;
    contentScrollView()->setScrollEnabled(on);
}

Ref<UIScrollView> OVNorScrollContainerVC::contentScrollView() {
    if (!contentScrollView_) {
        const CGRect f = view()->frame();
        contentScrollView_ = New<UIScrollView>(CGRect{0, topBarHeight_, f.width(), f.height() - topBarHeight_});
        contentScrollView_->setPagingEnabled(true);
        contentScrollView_->setShowsHorizontalScrollIndicator(false);
        contentScrollView_->setScrollsToTop(false);
        contentScrollView_->setScrollEnabled(scrollEnabled_);
        contentScrollView_->setBackgroundColor(containerBackColor_ ? containerBackColor_ : UIColor::clearColor());
        // The delegate is held weakly because the container owns the scroll view; a strong
        // reference back would keep both alive.
        contentScrollView_->setDelegate(Weak<UIScrollViewDelegate>(selfRef<OVNorScrollContainerVC>()));
    }
    return contentScrollView_;
}

Ref<UIView> OVNorScrollContainerVC::topView() {
    if (!topView_) topView_ = New<UIView>();
    return topView_;
}

Ref<UIView> OVNorScrollContainerVC::indicatorView() {
    if (!indicatorView_) {
        indicatorView_ = New<UIView>();
        indicatorView_->setBackgroundColor(menuIndicatorColor_);
    }
    return indicatorView_;
}

Ref<UIView> OVNorScrollContainerVC::topLine() {
    if (!topLine_) {
        topLine_ = New<UIView>();
        topLine_->setBackgroundColor(menuIndicatorColor_);
    }
    return topLine_;
}

void OVNorScrollContainerVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    const CGRect f = root->frame();
    auto pages = contentScrollView();
    root->addSubview(pages);
    const CGSize pageSize = pages->frame().size;
    pages->setContentSize(CGSize{pageSize.width * pageCount(), pageSize.height});
    for (std::size_t i = 0; i < childControllers_.size(); ++i) {
        // A null child is skipped but its slot stays empty, since the position comes from i: with
        // pages 320 wide, child 2 sits at x 640 whether or not child 1 exists.
        if (!childControllers_[i]) continue;
        auto page = childControllers_[i]->view();
        page->setFrame(CGRect{static_cast<double>(i) * pageSize.width, 0, pageSize.width, pageSize.height});
        pages->addSubview(page);
    }
    auto row = topView();
    row->setFrame(CGRect{0, 0, f.width(), topBarHeight_});
    row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    row->setBackgroundColor(menuBackGroudColor_);
    root->addSubview(row);
    topLine()->setFrame(CGRect{0, topBarHeight_ - kTopLineHeight, f.width(), kTopLineHeight});
    row->addSubview(topLine());
    // Added before the labels, so the titles lie above the indicator.
    row->addSubview(indicatorView());
    Weak<OVNorScrollContainerVC> weak = weakSelf<OVNorScrollContainerVC>();
    titleArrays_.clear();
    // There is one label per title, but widths are later divided by the number of children, so
    // titles_ should have as many entries as childControllers_.
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        auto label = New<UILabel>();
        label->setText(titles_[i]);
        label->setTextColor(menuItemTitleColor_);
        // The font is read only here; setting menuItemFont later does not change labels already
        // made. The normal title colour, by contrast, is read again at each selection.
        label->setFont(menuItemFont_);
        label->setTag(static_cast<std::int64_t>(i));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setUserInteractionEnabled(true);
        // The label owns the recogniser, which owns this closure, so a strong capture of the label
        // would form a cycle. The container is captured weakly for the same reason.
        Weak<UILabel> weakLabel = label;
        label->addGestureRecognizer(New<UITapGestureRecognizer>([weak, weakLabel](UIGestureRecognizer& tap) {
            auto self = weak.lock();
            auto tapped = weakLabel.lock();
            if (self && tapped && tap.state() == UIGestureRecognizerState::Recognized) self->titleTapAction(tapped);
        }));
        row->addSubview(label);
        titleArrays_.push_back(label);
    }
    // Colours the first title and places the indicator. The labels get their frames later, in
    // viewWillLayoutSubviews.
    didSelectedTitleItemAtIndex(0);
}

void OVNorScrollContainerVC::viewWillLayoutSubviews() {
    OVBaseViewController::viewWillLayoutSubviews();
    const CGRect f = view()->frame();
    auto pages = contentScrollView();
    pages->setFrame(CGRect{0, topBarHeight_, f.width(), f.height() - topBarHeight_});
    const CGSize pageSize = pages->frame().size;
    pages->setContentSize(CGSize{pageSize.width * pageCount(), pageSize.height});
    // Counts as one page when there are no children, which avoids a division by zero below.
    const double n = pageCount() > 0 ? pageCount() : 1;
    auto row = topView();
    const double rowHeight = row->frame().height();
    CGRect indicator = indicatorView()->frame();
    // Only the size and the vertical position are renewed; x stays where the last selection or
    // scroll put it. With 4 pages and a width of 320 the indicator is 80 wide.
    indicatorView()->setFrame(CGRect{indicator.origin.x, rowHeight - indicatorHeight_, pageSize.width / n,
                                     indicatorHeight_});
    for (std::size_t i = 0; i < titleArrays_.size(); ++i) {
        titleArrays_[i]->setFrame(
            CGRect{static_cast<double>(i) * pageSize.width / n, 0, pageSize.width / n, topBarHeight_});
    }
    topLine()->setFrame(CGRect{0, rowHeight - kTopLineHeight, row->frame().width(), kTopLineHeight});
}

// Jumps to the tapped title's page without animation callbacks of its own. Taps are ignored while
// paging is locked, and tapping the current title changes nothing.
void OVNorScrollContainerVC::titleTapAction(const Ref<UILabel>& label) {
    if (!scrollEnabled_ || !label) return;
    const std::int64_t index = label->tag();
    if (index == currentIndex_) return;
    currentIndex_ = index;
    auto pages = contentScrollView();
    auto delegate = pages->delegate();
    // The delegate is detached during the jump so that scrollViewDidScroll does not react to it;
    // didSelectedTitleItemAtIndex places the indicator afterwards. It must be put back, or later
    // swipes would go unnoticed.
    pages->setDelegate(Weak<UIScrollViewDelegate>());
    pages->setContentOffset(CGPoint{static_cast<double>(index) * pages->frame().width(), 0});
    pages->setDelegate(delegate);
    setChildViewControllerWithCurrentIndex(index);
    didSelectedTitleItemAtIndex(index);
}

void OVNorScrollContainerVC::setChildViewControllerWithCurrentIndex(std::int64_t index) {
    OVContainerPages::showChildAtIndex(selfRef<OVNorScrollContainerVC>(), childControllers_, contentScrollView(), index);
}

// Updates the row only: it neither scrolls the pages nor stores currentIndex_, which callers do
// first. For index 2 of 4 at a width of 320, the indicator goes to x 160 with width 80. An index
// without a label leaves every title in the normal colour.
void OVNorScrollContainerVC::didSelectedTitleItemAtIndex(std::int64_t index) {
    for (std::size_t i = 0; i < titleArrays_.size(); ++i) {
        titleArrays_[i]->setTextColor(static_cast<std::int64_t>(i) == index ? menuItemSelectedTitleColor_
                                                                             : menuItemTitleColor_);
    }
    const double n = pageCount() > 0 ? pageCount() : 1;
    const double width = contentScrollView()->frame().width() / n;
    indicatorView()->setFrame(CGRect{static_cast<double>(index) * width, topView()->frame().height() - indicatorHeight_,
                                     width, indicatorHeight_});
}

void OVNorScrollContainerVC::scrollViewDidScroll(UIScrollView& scrollView) {
    const double pageWidth = scrollView.frame().width();
    if (pageWidth <= 0) return;
    CGRect f = indicatorView()->frame();
    // Scales the page position to title widths: offset 480 on 320 wide pages is 1.5 pages, so an
    // 80 wide indicator moves to x 120, halfway between titles 1 and 2.
    f.origin.x = scrollView.contentOffset().x / pageWidth * f.width();
    indicatorView()->setFrame(f);
}

void OVNorScrollContainerVC::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    const double pageWidth = scrollView.frame().width();
    if (pageWidth <= 0) return;
    // The cast drops any fraction; at rest on a page boundary, 640 / 320 gives page 2.
    const auto page = static_cast<std::int64_t>(scrollView.contentOffset().x / pageWidth);
    // A swipe that falls back to the page it started from leaves containment and titles untouched.
    if (page == currentIndex_) return;
    currentIndex_ = page;
    // A swipe moves the screen's containment with the page.
    setChildViewControllerWithCurrentIndex(page);
    didSelectedTitleItemAtIndex(page);
}
