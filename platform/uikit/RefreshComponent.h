#pragma once
// The common part of the pull-to-refresh header and the load-more footer: a
// view living inside a scroll view (installed through UIScrollView+Refresh.h)
// that follows the scroll view's offset and content size, keeps a state and
// runs its refreshing block when it starts refreshing.
//
// Subclasses override the hooks: prepare() once at creation, placeSubviews()
// on every layout, setState() for state changes (call the base first; a
// change to the current state does nothing), and the two scroll-view hooks.
#include <functional>

#include "uikit/RefreshState.h"
#include "uikit/UIView.h"

class UIScrollView;

class RefreshComponent : public UIView {
public:
    using RefreshingBlock = std::function<void()>;

    ~RefreshComponent() override;

    RefreshState state() const { return state_; }
    virtual void setState(RefreshState state);
    // Starts refreshing (the subclass decides what shows); the block runs.
    void beginRefreshing();
    void endRefreshing();
    // Refreshing or about to.
    bool isRefreshing() const { return state_ == RefreshState::Refreshing || state_ == RefreshState::WillRefresh; }

    const RefreshingBlock& refreshingBlock() const { return refreshingBlock_; }
    void setRefreshingBlock(RefreshingBlock block) { refreshingBlock_ = std::move(block); }

    // The scroll view it sits in, or null.
    Ref<UIScrollView> scrollView() const { return scrollView_.lock(); }

    void layoutSubviews() override;
    void willMoveToSuperview(UIView* newSuperview) override;

protected:
    void didInit() override;
    virtual void prepare() {}
    virtual void placeSubviews() {}
    virtual void scrollViewContentOffsetDidChange(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewContentSizeDidChange(UIScrollView& /*scrollView*/) {}
    // Called when the component joins (non-null) or leaves (null) a scroll view.
    virtual void scrollViewWillChange(UIScrollView* /*newScrollView*/) {}
    void executeRefreshingCallback();

private:
    void stopObserving();

    RefreshState state_ = RefreshState::Idle;
    RefreshingBlock refreshingBlock_;
    Weak<UIScrollView> scrollView_;
};
