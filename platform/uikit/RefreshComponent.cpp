/*
 * Ties a view to the scroll view it is placed in and passes that view's offset and size changes to
 * overridable hooks. Moving to a new superview drops the old observers and registers new ones,
 * while the state set through setState() decides whether a refresh may begin.
 */
#include "uikit/RefreshComponent.h"

#include "uikit/UIColor.h"
#include "uikit/UIScrollView.h"

RefreshComponent::~RefreshComponent() { stopObserving(); }

void RefreshComponent::didInit() {
    UIView::didInit();
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    setBackgroundColor(UIColor::clearColor());
    prepare();
}

void RefreshComponent::setState(RefreshState state) {
    state_ = state;
    setNeedsLayout();
}

void RefreshComponent::beginRefreshing() {
    if (isRefreshing()) return;
    setState(RefreshState::Refreshing);
}

void RefreshComponent::endRefreshing() { setState(RefreshState::Idle); }

void RefreshComponent::executeRefreshingCallback() {
    if (refreshingBlock_) {
        auto block = refreshingBlock_;  // the block may replace itself
        block();
    }
}

void RefreshComponent::layoutSubviews() {
    UIView::layoutSubviews();
    placeSubviews();
}

void RefreshComponent::stopObserving() {
    if (auto old = scrollView_.lock()) {
        // The component's address is the key under which both observers were registered.
        old->removeContentOffsetObserver(this);
        old->removeContentSizeObserver(this);
    }
    scrollView_.reset();
}

void RefreshComponent::willMoveToSuperview(UIView* newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    auto* scroll = dynamic_cast<UIScrollView*>(newSuperview);
    if (newSuperview && !scroll) return;
    // Moving within the same scroll view must not register the observers twice.
    if (scrollView_.lock().get() == scroll) return;
    // The hook comes before stopObserving(), because subclasses reach the old scroll view through
    // scrollView(), which is reset there.
    scrollViewWillChange(scroll);
    stopObserving();
    if (!scroll) return;
    scrollView_ = scroll->selfRef<UIScrollView>();
    // Weak, so the scroll view's observer list does not keep the component alive.
    Weak<RefreshComponent> weak = weakSelf<RefreshComponent>();
    scroll->addContentOffsetObserver(this, [weak](UIScrollView& view, CGPoint) {
        if (auto self = weak.lock()) self->scrollViewContentOffsetDidChange(view);
    });
    scroll->addContentSizeObserver(this, [weak](UIScrollView& view, CGSize) {
        if (auto self = weak.lock()) self->scrollViewContentSizeDidChange(view);
    });
}
