#pragma once
// The pull-to-refresh header: it sits above the content of its scroll view
// (y = −height). Dragging the content down past the header's height turns it
// Pulling; letting go there starts refreshing: the top inset grows by the
// header's height so that the header stays in view, and the refreshing block
// runs. endRefreshing gives the inset back.
#include "uikit/RefreshComponent.h"

class RefreshHeader : public RefreshComponent {
public:
    static constexpr CGFloat kDefaultHeight = 54;
    // Duration of the inset change when refreshing ends.
    static constexpr double kEndRefreshingDuration = 0.4;

    template <class T = RefreshHeader>
    static Ref<T> headerWithRefreshingBlock(RefreshingBlock block) {
        auto header = New<T>();
        header->setRefreshingBlock(std::move(block));
        return header;
    }

    void setState(RefreshState state) override;

    // Top inset of the scroll view that is not the header's own (a bar over
    // the list): the header sits above it.
    CGFloat ignoredScrollViewContentInsetTop() const { return ignoredInsetTop_; }
    void setIgnoredScrollViewContentInsetTop(CGFloat inset);

protected:
    void prepare() override;
    void placeSubviews() override;
    void scrollViewContentOffsetDidChange(UIScrollView& scrollView) override;
    void scrollViewWillChange(UIScrollView* newScrollView) override;

private:
    void placeInScrollView(const UIScrollView& scrollView);

    CGFloat ignoredInsetTop_ = 0;
    // What the header added to the top inset while it refreshes.
    CGFloat insetTopDelta_ = 0;
};
