#pragma once
// The load-more footer: it sits right after the end of its scroll view's
// content and adds its height to the bottom inset while it is there. It
// starts refreshing by itself when the user scrolls to the end of the
// content (or taps its state text); endRefreshingWithNoMoreData puts it into
// the no-more-data state, in which it stays put until resetNoMoreData.
#include <map>
#include <string>

#include "uikit/RefreshComponent.h"

class UILabel;

class RefreshAutoStateFooter : public RefreshComponent {
public:
    static constexpr CGFloat kDefaultHeight = 44;

    template <class T = RefreshAutoStateFooter>
    static Ref<T> footerWithRefreshingBlock(RefreshingBlock block) {
        auto footer = New<T>();
        footer->setRefreshingBlock(std::move(block));
        return footer;
    }

    void setState(RefreshState state) override;
    void endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }
    void resetNoMoreData() { setState(RefreshState::Idle); }

    void setTitle(const std::string& title, RefreshState state);
    std::string titleForState(RefreshState state) const;
    const Ref<UILabel>& stateLabel() const { return stateLabel_; }
    // Hides the state text while refreshing (off by default).
    bool isRefreshingTitleHidden() const { return refreshingTitleHidden_; }
    void setRefreshingTitleHidden(bool on);

    // Bottom inset of the scroll view that is not the footer's own (a tab
    // bar over the list): it does not count when deciding whether the end of
    // the content is reached.
    CGFloat ignoredScrollViewContentInsetBottom() const { return ignoredInsetBottom_; }
    void setIgnoredScrollViewContentInsetBottom(CGFloat inset) { ignoredInsetBottom_ = inset; }

    // Keeps the footer from starting by itself (taps still start it).
    bool isAutomaticallyRefresh() const { return automaticallyRefresh_; }
    void setAutomaticallyRefresh(bool on) { automaticallyRefresh_ = on; }

    void setHidden(bool hidden) override;

protected:
    void prepare() override;
    void placeSubviews() override;
    void scrollViewContentOffsetDidChange(UIScrollView& scrollView) override;
    void scrollViewContentSizeDidChange(UIScrollView& scrollView) override;
    void scrollViewWillChange(UIScrollView* newScrollView) override;

private:
    void placeAtContentEnd(const UIScrollView& scrollView);
    void takeInset(UIScrollView& scrollView, bool take);

    std::map<RefreshState, std::string> titles_;
    Ref<UILabel> stateLabel_;
    bool refreshingTitleHidden_ = false;
    CGFloat ignoredInsetBottom_ = 0;
    bool automaticallyRefresh_ = true;
    // The height the footer added to the bottom inset (0 when none).
    CGFloat insetBottomDelta_ = 0;
};
