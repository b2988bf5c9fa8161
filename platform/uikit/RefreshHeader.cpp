/*
 * Turns the scroll view's content-offset changes into refresh states and keeps the header's frame
 * matched to that view. Offset changes switch between Idle and Pulling during a drag and start the
 * refresh once the drag is over. setState then does the visible work, widening the top inset on
 * the way into Refreshing and narrowing it on the way back to Idle. insetTopDelta_ links the two:
 * it holds what is still owed to the scroll view, and zero means nothing is.
 */
#include "uikit/RefreshHeader.h"

#include "uikit/UIScrollView.h"

void RefreshHeader::prepare() {
    RefreshComponent::prepare();
    // The height must be set here, since placeInScrollView reads it back from the frame; the width
    // stays 0 until there is a scroll view to measure.
    setFrame(CGRect{0, -kDefaultHeight, 0, kDefaultHeight});
}

void RefreshHeader::setIgnoredScrollViewContentInsetTop(CGFloat inset) {
    ignoredInsetTop_ = inset;
    if (auto scroll = scrollView()) placeInScrollView(*scroll);
}

void RefreshHeader::placeInScrollView(const UIScrollView& scrollView) {
    const CGFloat h = frame().height();
    // The negative left inset lines the header up with the scroll view's edge instead of its
    // content. With a height of 54 and an ignored inset of 20, y is -74.
    const CGRect wanted{-scrollView.contentInset().left, -h - ignoredInsetTop_, scrollView.bounds().width(), h};
    // placeSubviews comes through here during layout, so an unchanged frame is not set again.
    if (frame() != wanted) setFrame(wanted);
}

void RefreshHeader::scrollViewWillChange(UIScrollView* newScrollView) {
    // A header that moves away in the middle of a refresh takes its share of the inset back from
    // the view it leaves.
    if (auto old = scrollView(); old && insetTopDelta_ != 0) {
        UIEdgeInsets inset = old->contentInset();
        inset.top -= insetTopDelta_;
        old->setContentInset(inset);
        insetTopDelta_ = 0;
    }
    if (newScrollView) {
        newScrollView->setAlwaysBounceVertical(true);
        placeInScrollView(*newScrollView);
    }
}

void RefreshHeader::placeSubviews() {
    if (auto scroll = scrollView()) placeInScrollView(*scroll);
}

void RefreshHeader::scrollViewContentOffsetDidChange(UIScrollView& scrollView) {
    if (frame().width() != scrollView.bounds().width()) placeInScrollView(scrollView);
    // While refreshing, the top inset already includes the header's height, so the thresholds
    // below would be off by that much.
    if (state() == RefreshState::Refreshing || isHidden()) return;
    // The offset at which the header starts to show, and the one past which
    // letting go refreshes.
    const CGFloat happenOffsetY = -scrollView.contentInset().top;
    // With a top inset of 64 and a height of 54, the header starts to show at -64 and the pull
    // counts below -118.
    const CGFloat pullingOffsetY = happenOffsetY - frame().height();
    const CGFloat offsetY = scrollView.contentOffset().y;
    if (scrollView.isDragging()) {
        if (state() == RefreshState::Idle && offsetY < pullingOffsetY) {
            setState(RefreshState::Pulling);
        } else if (state() == RefreshState::Pulling && offsetY >= pullingOffsetY) {
            setState(RefreshState::Idle);
        }
    } else if (state() == RefreshState::Pulling) {
        // Reached at the first offset change after the finger lifts with the header still Pulling.
        beginRefreshing();
    }
}

void RefreshHeader::setState(RefreshState state) {
    const RefreshState old = this->state();
    if (state == old) return;
    RefreshComponent::setState(state);
    auto scroll = scrollView();
    if (state == RefreshState::Refreshing) {
        if (scroll) {
            UIEdgeInsets inset = scroll->contentInset();
            // The amount is remembered rather than worked out again at the end, so exactly what
            // was added is removed even if the header's height changes meanwhile.
            insetTopDelta_ = frame().height();
            inset.top += insetTopDelta_;
            scroll->setContentInset(inset);
            UIView::animateWithDuration(0.25, [&] { scroll->setContentOffset(CGPoint{scroll->contentOffset().x, -inset.top}); });
        }
        // Runs last because the block may end the refresh at once; the nested change to Idle then
        // finds the inset and its delta already in place.
        executeRefreshingCallback();
    } else if (state == RefreshState::Idle && old == RefreshState::Refreshing && scroll) {
        UIEdgeInsets inset = scroll->contentInset();
        inset.top -= insetTopDelta_;
        insetTopDelta_ = 0;
        scroll->setContentInset(inset);
        // Only a list still resting beyond its normal top is moved. With the inset back from 118
        // to 64, an offset of -118 glides to -64, while a list scrolled to 200 stays put.
        if (scroll->contentOffset().y < -inset.top) {
            UIView::animateWithDuration(kEndRefreshingDuration, [&] {
                scroll->setContentOffset(CGPoint{scroll->contentOffset().x, -inset.top});
            });
        }
    }
}
