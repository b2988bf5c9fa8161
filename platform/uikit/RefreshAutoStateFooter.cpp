/*
 * Keeps a state label right below a scroll view's content and starts loading when the user reaches
 * the end or taps it. Offset changes lead to beginRefreshing(), which comes back through
 * setState(), where the text is updated and the refreshing block runs. The footer's room in the
 * bottom inset is tracked in insetBottomDelta_, so joining, leaving, hiding and showing add or
 * remove it once.
 */
#include "uikit/RefreshAutoStateFooter.h"

#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"

void RefreshAutoStateFooter::prepare() {
    RefreshComponent::prepare();
    setFrame(CGRect{0, 0, 0, kDefaultHeight});
    stateLabel_ = New<UILabel>();
    stateLabel_->setFont(UIFont::boldSystemFontOfSize(14));
    stateLabel_->setTextColor(UIColor::colorWithRed(0.4, 0.4, 0.4, 1));
    stateLabel_->setTextAlignment(NSTextAlignment::Center);
    stateLabel_->setBackgroundColor(UIColor::clearColor());
    // Labels ignore touches by default, and the tap recognizer needs them.
    stateLabel_->setUserInteractionEnabled(true);
    Weak<RefreshAutoStateFooter> weak = weakSelf<RefreshAutoStateFooter>();
    stateLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer& tap) {
        auto self = weak.lock();
        // The Idle check matters because beginRefreshing() itself would also start from
        // NoMoreData.
        if (self && tap.state() == UIGestureRecognizerState::Recognized && self->state() == RefreshState::Idle) {
            self->beginRefreshing();
        }
    }));
    addSubview(stateLabel_);
    setTitle("点击或上拉加载更多", RefreshState::Idle);
    setTitle("正在加载更多的数据...", RefreshState::Refreshing);
    setTitle("已经全部加载完毕", RefreshState::NoMoreData);
}

void RefreshAutoStateFooter::setTitle(const std::string& title, RefreshState state) {
    titles_[state] = title;
    // Shows the title of the current state, which need not be the one just set.
    stateLabel_->setText(refreshingTitleHidden_ && isRefreshing() ? std::string() : titleForState(this->state()));
}

std::string RefreshAutoStateFooter::titleForState(RefreshState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}

void RefreshAutoStateFooter::setRefreshingTitleHidden(bool on) {
    refreshingTitleHidden_ = on;
    stateLabel_->setText(on && isRefreshing() ? std::string() : titleForState(state()));
    setNeedsLayout();
}

void RefreshAutoStateFooter::setState(RefreshState state) {
    if (state == this->state()) return;
    // The base stores the state first, since isRefreshing() below must already see the new one.
    RefreshComponent::setState(state);
    stateLabel_->setText(refreshingTitleHidden_ && isRefreshing() ? std::string() : titleForState(state));
    // Comes last, so a block that ends the refresh straight away finds state and text settled. The
    // early return above keeps the block from running twice for one refresh.
    if (state == RefreshState::Refreshing) executeRefreshingCallback();
}

void RefreshAutoStateFooter::placeSubviews() {
    RefreshComponent::placeSubviews();
    stateLabel_->setFrame(bounds());
}

void RefreshAutoStateFooter::placeAtContentEnd(const UIScrollView& scrollView) {
    // The negative x cancels the left inset: with an inset of 10 the footer starts at -10 and
    // spans the full width of the view.
    const CGRect wanted{-scrollView.contentInset().left, scrollView.contentSize().height, scrollView.bounds().width(),
                        frame().height()};
    if (frame() != wanted) setFrame(wanted);
}

void RefreshAutoStateFooter::takeInset(UIScrollView& scrollView, bool take) {
    UIEdgeInsets inset = scrollView.contentInset();
    // A nonzero delta means the room is already taken, so repeated calls change nothing. The
    // stored amount is what gets subtracted later, even if the footer's height has changed in
    // between.
    if (take && insetBottomDelta_ == 0) {
        insetBottomDelta_ = frame().height();
        inset.bottom += insetBottomDelta_;
    } else if (!take && insetBottomDelta_ != 0) {
        inset.bottom -= insetBottomDelta_;
        insetBottomDelta_ = 0;
    } else {
        return;
    }
    scrollView.setContentInset(inset);
}

void RefreshAutoStateFooter::scrollViewWillChange(UIScrollView* newScrollView) {
    // Runs while scrollView() still returns the old view, so that its inset can be given back
    // before the new one is extended.
    if (auto old = scrollView()) takeInset(*old, false);
    if (newScrollView) {
        newScrollView->setAlwaysBounceVertical(true);
        if (!isHidden()) takeInset(*newScrollView, true);
        placeAtContentEnd(*newScrollView);
    }
}

void RefreshAutoStateFooter::setHidden(bool hidden) {
    const bool was = isHidden();
    RefreshComponent::setHidden(hidden);
    // Only a real change touches the inset.
    if (was == hidden) return;
    if (auto scroll = scrollView()) takeInset(*scroll, !hidden);
}

void RefreshAutoStateFooter::scrollViewContentSizeDidChange(UIScrollView& scrollView) {
    placeAtContentEnd(scrollView);
}

void RefreshAutoStateFooter::scrollViewContentOffsetDidChange(UIScrollView& scrollView) {
    if (frame().width() != scrollView.bounds().width() || frame().origin.y != scrollView.contentSize().height) {
        placeAtContentEnd(scrollView);
    }
    if (state() != RefreshState::Idle || !automaticallyRefresh_ || isHidden()) return;
    // Offsets set by code do not start loading; the user must be dragging or the view still
    // coasting.
    if (!scrollView.isDragging() && !scrollView.isDecelerating()) return;
    const UIEdgeInsets inset = scrollView.contentInset();
    const CGFloat offsetY = scrollView.contentOffset().y;
    const CGFloat contentHeight = scrollView.contentSize().height;
    const CGFloat height = scrollView.bounds().height();
    // With content 1000, view height 600 and the footer's 44 as bottom inset, loading starts at
    // offset 1000 + 44 - 600 = 444. A tab bar inset of 49, also set as ignored, leaves that at
    // 444.
    if (inset.top + contentHeight > height) {
        // The content fills the view: start once the footer is in full view.
        if (offsetY >= contentHeight + inset.bottom - ignoredInsetBottom_ - height) beginRefreshing();
    } else if (scrollView.isDragging() && offsetY > -inset.top) {
        // Short content: the footer shows already; a drag up starts it.
        beginRefreshing();
    }
}
