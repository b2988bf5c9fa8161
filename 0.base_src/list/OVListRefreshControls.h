#pragma once
// The pull-to-refresh header and load-more footer of one list (a table or a
// collection view), as the list bases drive them: install, begin, end, end
// with no more data, remove and ask. Operations on a control that is not
// installed do nothing and answer false.
//
// The two loads never overlap: a load-more reply appended after a refresh
// reply would put the rows of an old page behind the new first page (rows
// lost or doubled). So the footer does not start while the header
// refreshes, and a refresh asked for while a page loads waits until that
// load has ended (afterRequstBeforeReloadData), then starts on the next
// run-loop turn, after the page was added.
#include <functional>

#include "core/NSObject.h"

class UIColor;
class UIScrollView;
class OVRefreshHeader;
class OVMoreFooter;

class OVListRefreshControls {
public:
    using Block = std::function<void()>;
    // The app-wide page background behind a pulled list.
    static constexpr const char* kPageBackgroundHex = "0xe2e2e2";

    OVListRefreshControls();
    void setScrollView(const Ref<UIScrollView>& scrollView) { state_->scrollView = scrollView; }

    // A new OVRefreshHeader running `block`, replacing any earlier one; the
    // list's background becomes the page background, the header's clear.
    void addHeaderRefreshBlock(Block block);
    // A new OVMoreFooter running `block`, replacing any earlier one; with
    // `keepFooter`, an installed footer keeps its place and only takes the
    // new block.
    void addFooterRefreshBlock(Block block, bool keepFooter);
    void beginingRefresh();
    // As beginingRefresh, but while a refresh runs another one follows it
    // (asks made meanwhile fold into one): the running one may be for what
    // the list showed before the ask.
    void beginingRefreshAfterRunning();
    void endingRefresh();
    void endingLoadMore();
    void endRefreshingWithNoMoreData();
    void removeFooterView();
    bool isRefreshing() const;
    bool isLoadMore() const;
    // Ends the control whose request ended: the header if it refreshes, else
    // the footer if it loads, else both.
    void afterRequstBeforeReloadData();
    void setHeaderBackColor(const Ref<UIColor>& color);

    Ref<OVRefreshHeader> header() const { return state_->header(); }
    Ref<OVMoreFooter> footer() const { return state_->footer(); }
    // A refresh waits for the running load-more or refresh.
    bool isRefreshPending() const { return state_->refreshPending; }

private:
    // Shared with the controls' blocks, which must not outlive the list.
    struct State {
        Weak<UIScrollView> scrollView;
        bool refreshPending = false;
        Ref<OVRefreshHeader> header() const;
        Ref<OVMoreFooter> footer() const;
    };
    std::shared_ptr<State> state_;
};
