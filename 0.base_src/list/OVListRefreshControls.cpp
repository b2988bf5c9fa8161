/*
 * Installs the header and footer on a scroll view and wraps their blocks so that each checks the
 * other control before it runs the caller's block. The controls are looked up on the scroll view
 * each time; the only state kept is the weak scroll view and the refreshPending flag. The flag is
 * set when a refresh has to wait and is consumed only in afterRequstBeforeReloadData, so a request
 * that ends through endingRefresh or endingLoadMore alone leaves the waiting refresh unstarted.
 */
#include "list/OVListRefreshControls.h"

#include "6_util/UIColor+HexString.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "core/RunLoop.h"
#include "uikit/UIColor.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UIScrollView.h"

OVListRefreshControls::OVListRefreshControls() : state_(std::make_shared<State>()) {}

Ref<OVRefreshHeader> OVListRefreshControls::State::header() const {
    auto scroll = scrollView.lock();
    // A header of another type gives null here and counts as not installed.
    return scroll ? std::dynamic_pointer_cast<OVRefreshHeader>(UIScrollView_Refresh::header(*scroll)) : nullptr;
}

Ref<OVMoreFooter> OVListRefreshControls::State::footer() const {
    auto scroll = scrollView.lock();
    return scroll ? std::dynamic_pointer_cast<OVMoreFooter>(UIScrollView_Refresh::footer(*scroll)) : nullptr;
}

void OVListRefreshControls::addHeaderRefreshBlock(Block block) {
    auto scroll = state_->scrollView.lock();
    if (!scroll) return;
    // The header keeps this block, so it holds the state weakly and stops working once the list's
    // controls are gone.
    std::weak_ptr<State> weakState = state_;
    auto header = OVRefreshHeader::headerWithRefreshingBlock([weakState, block = std::move(block)] {
        auto state = weakState.lock();
        if (!state) return;
        auto footer = state->footer();
        if (footer && footer->isRefreshing()) {
            // The header is closed at once and the caller's block is not run. When the page has
            // ended, the header begins again, finds the footer idle and then runs the block.
            state->refreshPending = true;
            if (auto h = state->header()) h->endRefreshing();
            return;
        }
        if (block) block();
    });
    // This replaces a background the caller gave the list earlier, so a different colour has to be
    // set after the header is added.
    scroll->setBackgroundColor(UIColor_HexString::colorWithHexString(kPageBackgroundHex));
    header->setBackgroundColor(UIColor::clearColor());
    UIScrollView_Refresh::setHeader(*scroll, header);
}

void OVListRefreshControls::addFooterRefreshBlock(Block block, bool keepFooter) {
    auto scroll = state_->scrollView.lock();
    if (!scroll) return;
    std::weak_ptr<State> weakState = state_;
    auto guarded = [weakState, block = std::move(block)] {
        auto state = weakState.lock();
        if (!state) return;
        auto header = state->header();
        if (header && header->isRefreshing()) {
            // The load is dropped, not queued: after the refresh its offset would belong to the
            // old rows.
            if (auto f = state->footer()) f->endRefreshing();
            return;
        }
        if (block) block();
    };
    // Without an OVMoreFooter in place there is nothing to keep, and a new one is built whatever
    // keepFooter says.
    if (auto existing = footer(); existing && keepFooter) {
        existing->setRefreshingBlock(std::move(guarded));
        return;
    }
    auto more = OVMoreFooter::footerWithRefreshingBlock(std::move(guarded));
    more->setBackgroundColor(UIColor::clearColor());
    UIScrollView_Refresh::setFooter(*scroll, more);
}

void OVListRefreshControls::beginingRefresh() {
    if (auto h = header()) h->beginRefreshing();
}

void OVListRefreshControls::beginingRefreshAfterRunning() {
    // Only a running refresh is checked here; a running load-more is caught by the header's block.
    // Three calls during one refresh set the same flag and lead to one more refresh.
    if (isRefreshing()) {
        state_->refreshPending = true;
        return;
    }
    beginingRefresh();
}

void OVListRefreshControls::endingRefresh() {
    if (auto h = header()) h->endRefreshing();
}

void OVListRefreshControls::endingLoadMore() {
    if (auto f = footer()) f->endRefreshing();
}

void OVListRefreshControls::endRefreshingWithNoMoreData() {
    if (auto f = footer()) f->endRefreshingWithNoMoreData();
}

void OVListRefreshControls::removeFooterView() {
    if (auto scroll = state_->scrollView.lock()) UIScrollView_Refresh::setFooter(*scroll, nullptr);
}

bool OVListRefreshControls::isRefreshing() const {
    auto h = header();
    return h && h->isRefreshing();
}

bool OVListRefreshControls::isLoadMore() const {
    auto f = footer();
    return f && f->isRefreshing();
}

void OVListRefreshControls::afterRequstBeforeReloadData() {
    // The header is asked first. The last branch covers a request started without either control,
    // where ending both is harmless.
    if (isRefreshing()) {
        endingRefresh();
    } else if (isLoadMore()) {
        endingLoadMore();
    } else {
        endingRefresh();
        endingLoadMore();
    }
    // While the footer still loads, the flag stays set for a later call.
    if (state_->refreshPending && !isLoadMore()) {
        // Cleared before the post, so that a second call in the same turn does not start the
        // refresh twice.
        state_->refreshPending = false;
        std::weak_ptr<State> weakState = state_;
        // Posted, because the caller adds its rows after this method returns; a refresh begun here
        // would start before the page is in the list.
        RunLoop::main().post([weakState] {
            if (auto state = weakState.lock()) {
                if (auto h = state->header()) h->beginRefreshing();
            }
        });
    }
}

void OVListRefreshControls::setHeaderBackColor(const Ref<UIColor>& color) {
    if (auto h = header()) h->setBackgroundColor(color);
}
