/*
 * Common base of the ranking pages: it answers the table's size questions from dataArray and runs
 * each load from the refresh control to the reloaded table. A subclass supplies the query, the
 * function that takes the reply into dataArray and setRankInformation. The callbacks hold the page
 * weakly, so a reply that comes after the page has gone is dropped.
 */
#include "esports/guessrecord/OVEsportGuessEarnRankPage.h"

#include "core/DispatchQueue.h"
#include "esports/betinfo/OVEsportGuessRoutes.h"
#include "esports/model/OVEsportUserModel.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "uikit/UITableView.h"

// The index counts from zero, so the first place is 0. No user, or a user absent from the list,
// gives nullopt, which callers must keep apart from index 0.
std::optional<std::size_t> OVEsportGuessEarnRankPage::ownIndexIn(const std::vector<std::int64_t>& uids) const {
    if (!user_) return std::nullopt;
    for (std::size_t i = 0; i < uids.size(); ++i) {
        if (uids[i] == user_->uid) return i;
    }
    return std::nullopt;
}

Ref<UIScrollView> OVEsportGuessEarnRankPage::streachScrollView() { return tableView(); }

NSInteger OVEsportGuessEarnRankPage::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVEsportGuessEarnRankPage::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

std::optional<CGFloat> OVEsportGuessEarnRankPage::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

std::optional<CGFloat> OVEsportGuessEarnRankPage::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return kSectionHeight;
}

void OVEsportGuessEarnRankPage::startRefreshing(std::function<void(OVEsportGuessEarnRankPage&)> load) {
    Weak<OVEsportGuessEarnRankPage> weak = weakSelf<OVEsportGuessEarnRankPage>();
    // The page keeps this block for later pulls, so it captures the page weakly; the locked
    // reference keeps the page alive while load runs.
    addHeaderRefreshBlock([weak, load = std::move(load)] {
        if (auto self = weak.lock()) load(*self);
    });
    // Next turn: a container insets its pages after their views load, and
    // the running refresh must open on top of that inset, not under it.
    DispatchQueue::main()->async([weak] {
        if (auto self = weak.lock()) self->beginingRefresh();
    });
}

void OVEsportGuessEarnRankPage::loadRanking(bool refresh, const Query& query, TakeReply take) {
    Weak<OVEsportGuessEarnRankPage> weak = weakSelf<OVEsportGuessEarnRankPage>();
    // Both outcomes must stop the control that started the load, or it would go on spinning; the
    // flag is copied in because the reply comes after this call has returned.
    const auto endControl = [refresh](OVEsportGuessEarnRankPage& page) {
        if (refresh) {
            page.endingRefresh();
        } else {
            page.endingLoadMore();
        }
    };
    query(
        [weak, endControl, take = std::move(take)](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Ended before the reply is looked at, so a reply that take refuses still stops the
            // control.
            endControl(*self);
            if (!take(*self, reply)) return;
            // Runs after take has filled dataArray, since the own figures are worked out from the
            // new list.
            self->setRankInformation();
            self->tableView()->reloadData();
        },
        [weak, endControl](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            endControl(*self);
            ProgressHUD_OVAdd::showDetailError("请求失败", self->view());
        });
}

// The uid is copied into the closure, so the tap opens the player it was made for even if the list
// has changed since.
std::function<void()> OVEsportGuessEarnRankPage::openerOfUser(std::int64_t uid) {
    Weak<OVEsportGuessEarnRankPage> weak = weakSelf<OVEsportGuessEarnRankPage>();
    return [weak, uid] {
        if (auto self = weak.lock()) OVEsportGuessRoutes::pushUserHome(self->navigationController(), uid);
    };
}
