/*
 * Builds the tab row and the pages from the delegate's answers, then keeps the selected button,
 * the underline bar and the scroll offset in step. buildView makes the two containers and calls
 * buildTopView, which fills them and sets isBuildUI_; until then layoutSubviews leaves the content
 * alone. Taps and finished swipes both go through selectNameButton, which tells the delegate. The
 * selection is stored as a button tag, userSelectedChannelID_, so kFirstTabTag must be subtracted
 * to get a page index.
 */
#include "container/OVScrollContainerView.h"

#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

OVScrollContainerView::OVScrollContainerView(const CGRect& frame) : OVView(frame) { initBaseValue(); }

// Resets colours, sizes and the font size to defaults, so calling it after configuring the view
// discards those settings. The tab background images are not touched.
void OVScrollContainerView::initBaseValue() {
    tabBarHeight_ = 36;
    topMenuBackColor = UIColor::whiteColor();
    mainContentBackColor = UIColor::whiteColor();
    shadowBackColor = UIColor::redColor();
    shadowHeight = 3;
    intervalBackColor = nullptr;
    intervalHeight = 0;
    tabItemFontSize = 14;
    tabItemNormalColor = UIColor::grayColor();
    tabItemSelectedColor = UIColor::redColor();
}

std::int64_t OVScrollContainerView::tabCount() const {
    // A negative count from the delegate is treated as no tabs.
    auto d = delegate_.lock();
    // The delegate may be gone; then there are no tabs.
    return d ? std::max<std::int64_t>(0, d->numberOfTab(const_cast<OVScrollContainerView&>(*this))) : 0;
}

Ref<UIButton> OVScrollContainerView::tabButton(std::int64_t index) const {
    if (!topContentView_) return nullptr;
    // Tab 2 has tag 2417. The offset keeps tab tags apart from 0, the default tag of a view. The
    // result is null when no button carries the tag.
    return std::dynamic_pointer_cast<UIButton>(topContentView_->viewWithTag(kFirstTabTag + index));
}

void OVScrollContainerView::buildView() {
    const float h = effectiveTabBarHeight();
    const CGRect b = bounds();
    // A second call rebuilds from scratch, so the old row and pages must leave the view first.
    if (topContentView_) topContentView_->removeFromSuperview();
    if (mainScrollView_) mainScrollView_->removeFromSuperview();
    topContentView_ = New<UIView>(CGRect{0, 0, b.width(), h});
    topContentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    topContentView_->setBackgroundColor(topMenuBackColor);
    addSubview(topContentView_);
    mainScrollView_ = New<UIScrollView>(CGRect{0, h, b.width(), b.height() - h});
    mainScrollView_->setDelegate(Weak<UIScrollViewDelegate>(selfRef<OVScrollContainerView>()));
    mainScrollView_->setPagingEnabled(true);
    mainScrollView_->setBounces(false);
    mainScrollView_->setShowsHorizontalScrollIndicator(false);
    mainScrollView_->setShowsVerticalScrollIndicator(false);
    mainScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight |
                                         UIViewAutoresizingFlexibleBottomMargin);
    mainScrollView_->setBackgroundColor(mainContentBackColor);
    addSubview(mainScrollView_);
    // Holds back layoutSubviews until the new tabs exist. With no tabs it stays false.
    isBuildUI_ = false;
    buildTopView();
}

void OVScrollContainerView::buildTopView() {
    // Held strongly for the whole build. When the delegate is gone, tabCount gives 0 and no loop
    // runs, so d is not dereferenced.
    auto d = delegate();
    const std::int64_t n = tabCount();
    const CGSize page = mainScrollView_->bounds().size;
    pages_.clear();
    for (std::int64_t i = 0; i < n; ++i) {
        // A view from the delegate takes precedence over a controller's view; the controller is
        // asked only when there is none.
        Ref<UIView> pageView = d->contentViewOfTab(*this, i);
        if (!pageView) {
            if (auto controller = d->contentViewControllerOfTab(*this, i)) pageView = controller->view();
        }
        if (!pageView) pageView = New<UIView>();  // keeps the pages and tabs in step
        pageView->setFrame(CGRect{static_cast<double>(i) * page.width, 0, page.width, page.height});
        mainScrollView_->addSubview(pageView);
        pages_.push_back(pageView);
    }
    const CGRect row = topContentView_->bounds();
    shadowView_ = New<UIView>();
    shadowView_->setBackgroundColor(shadowBackColor ? shadowBackColor : UIColor::orangeColor());
    // The bar and the interval strip are added before the buttons, so they lie beneath them.
    topContentView_->addSubview(shadowView_);
    intervalView_ = New<UIView>(CGRect{0, row.height() - intervalHeight, row.width(), intervalHeight});
    intervalView_->setBackgroundColor(intervalBackColor ? intervalBackColor : UIColor::clearColor());
    intervalView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    topContentView_->addSubview(intervalView_);
    if (n == 0) return;
    // The row is shared equally: 4 tabs in a 320 wide view are 80 each.
    const float w = static_cast<float>(frame().width()) / static_cast<float>(n);
    Weak<OVScrollContainerView> weak = weakSelf<OVScrollContainerView>();
    for (std::int64_t i = 0; i < n; ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRect{static_cast<double>(w) * static_cast<double>(i), 0, w, row.height()});
        std::string title;
        // A title the delegate supplies wins, even an empty one; the controller's title is used
        // only when it supplies none.
        if (auto t = d->contentViewTitleOfIndex(*this, i)) {
            title = *t;
        } else if (auto controller = d->contentViewControllerOfTab(*this, i)) {
            title = controller->title();
        }
        button->setTitle(title, UIControlStateNormal);
        if (auto image = d->contentViewImageOfIndex(*this, i)) button->setImage(image, UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(tabItemFontSize));
        button->setTitleColor(tabItemNormalColor, UIControlStateNormal);
        button->setTitleColor(tabItemSelectedColor, UIControlStateSelected);
        button->setBackgroundImage(tabItemNormalBackgroundImage, UIControlStateNormal);
        button->setBackgroundImage(tabItemSelectedBackgroundImage, UIControlStateSelected);
        button->setTag(kFirstTabTag + i);
        button->addTarget(
            weak,
            [weak](UIControl& sender, UIEvent*) {
                if (auto self = weak.lock()) self->selectNameButton(sender.selfRef<UIButton>());
            },
            UIControlEventTouchUpInside);
        topContentView_->addSubview(button);
    }
    auto first = tabButton(0);
    // The bar sits on the row's bottom, whatever height the row was given.
    shadowView_->setFrame(CGRect{first->frame().origin.x, row.height() - shadowHeight, first->frame().width(),
                                 shadowHeight});
    // The first tab is marked directly rather than through selectNameButton, so building does not
    // report a selection to the delegate.
    first->setSelected(true);
    userSelectedChannelID_ = kFirstTabTag;
    isBuildUI_ = true;
    // The content size is set in layoutSubviews, so the pages need a layout pass before they can
    // be scrolled.
    setNeedsLayout();
}

// Clears the old tab, marks the new one, moves bar and pages, then reports the index. A null
// button or one already selected ends it early, so tapping the current tab or swiping back to it
// does not notify the delegate again.
void OVScrollContainerView::selectNameButton(const Ref<UIButton>& button) {
    if (!button) return;
    if (button->tag() != userSelectedChannelID_) {
        if (auto old = std::dynamic_pointer_cast<UIButton>(topContentView_->viewWithTag(userSelectedChannelID_))) {
            old->setSelected(false);
        }
        userSelectedChannelID_ = button->tag();
    }
    if (button->isSelected()) return;
    button->setSelected(true);
    const double rowHeight = topContentView_->bounds().height();
    // Tag 2417 in a 320 wide view gives page 2 and an offset of 640.
    const double pageX = static_cast<double>(button->tag() - kFirstTabTag) * frame().width();
    // The block captures locals by reference, so it relies on being run before animateWithDuration
    // returns, as UIKit does.
    UIView::animateWithDuration(kSelectDuration, [&] {
        shadowView_->setFrame(CGRect{button->frame().origin.x, rowHeight - shadowHeight, button->frame().width(),
                                     shadowHeight});
        // After a swipe the pages are already in place, and only a tap normally needs the scroll.
        if (mainScrollView_->contentOffset().x != pageX) {
            mainScrollView_->setContentOffset(CGPoint{pageX, mainScrollView_->contentOffset().y});
        }
    });
    if (auto d = delegate()) d->contentViewDidselectIndexOfTab(*this, userSelectedChannelID_ - kFirstTabTag);
}

void OVScrollContainerView::layoutSubviews() {
    OVView::layoutSubviews();
    if (!isBuildUI_) return;
    // Counts the pages actually built rather than asking the delegate again, whose answer may have
    // changed since.
    const std::int64_t n = static_cast<std::int64_t>(pages_.size());
    const double width = frame().width();
    // Zero content height rules out vertical scrolling.
    mainScrollView_->setContentSize(CGSize{static_cast<double>(n) * width, 0});
    const CGSize page = mainScrollView_->bounds().size;
    for (std::int64_t i = 0; i < n; ++i) {
        pages_[static_cast<std::size_t>(i)]->setFrame(
            CGRect{static_cast<double>(i) * page.width, 0, page.width, page.height});
    }
    // Puts the selected page back at the left edge after a width change: page 2 moves from offset
    // 640 to 800 when the width grows from 320 to 400.
    mainScrollView_->setContentOffset(
        CGPoint{page.width * static_cast<double>(userSelectedChannelID_ - kFirstTabTag), 0});
}

void OVScrollContainerView::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!shadowView_ || pages_.empty()) return;
    CGRect f = shadowView_->frame();
    // A tab is one page width divided by the page count, so dividing the offset by that count
    // gives the bar's x: 640 over 4 pages is 160, the left edge of tab 2. The check above also
    // prevents a division by zero.
    f.origin.x = scrollView.contentOffset().x / static_cast<double>(pages_.size());
    shadowView_->setFrame(f);
}

void OVScrollContainerView::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    const double width = frame().width();
    if (width <= 0) return;
    // The offset loses its fraction before the division: 640.5 becomes 640, and 640 / 320 gives
    // tab 2. If no button matches, tabButton returns null and selectNameButton ignores it.
    const auto index = static_cast<std::int64_t>(static_cast<std::int64_t>(scrollView.contentOffset().x) / width);
    selectNameButton(tabButton(index));
}
