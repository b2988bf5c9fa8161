/*
 * Runs a list whose rows disappear once answered. Pull-to-refresh and load-more both call
 * loadApplies, which a subclass supplies, and answerRecord sends an answer through a request
 * function given by its caller. All of them work on dataArray(), so rows can change while an
 * answer is under way. The callbacks therefore hold the screen weakly and find the row by its
 * record, not its position.
 */
#include "social/corps/OVCorpsAnswerListVC.h"

#include <algorithm>

#include "hud/ProgressHUD+OVAdd.h"
#include "social/corps/OVCorpsScreens.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

void corpsAnswerError(const std::string& text, bool detailed, const Ref<UIView>& on) {
    if (detailed) {
        ProgressHUD_OVAdd::showDetailError(text, on);
    } else {
        ProgressHUD_OVAdd::showError(text, on);
    }
}

}  // namespace

void OVCorpsAnswerListVC::startList(const std::string& title) {
    setTitle(title);
    view()->setBackgroundColor(OVCorpsScreens::backgroundColor());
    const Weak<OVCorpsAnswerListVC> weak = weakSelf<OVCorpsAnswerListVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshApplies();
    });
    // Has to follow addHeaderRefreshBlock, since the refresh started here runs that block.
    beginingRefresh();
}

void OVCorpsAnswerListVC::addLoadMoreFooter() {
    const Weak<OVCorpsAnswerListVC> weak = weakSelf<OVCorpsAnswerListVC>();
    addFooterRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadApplies(false);
    });
}

const Ref<OVPersonalNoneReplyView>& OVCorpsAnswerListVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        // emptyTip() is read once, when the view is built; a text that changes later would not
        // show.
        noneDataView_->tip1()->setText(emptyTip());
    }
    return noneDataView_;
}

void OVCorpsAnswerListVC::showEmptyStateIfNeeded() {
    tableView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(noneDataView()) : nullptr);
}

Ref<NSObject> OVCorpsAnswerListVC::recordOfCell(UITableViewCell& cell) {
    const auto indexPath = tableView()->indexPathForCell(cell);
    // A cell may have no index path any more, or one past the end if the rows shrank before the
    // table reloaded.
    if (!indexPath || static_cast<std::size_t>(indexPath->row()) >= dataArray().size()) return nullptr;
    return dataArray()[static_cast<std::size_t>(indexPath->row())];
}

void OVCorpsAnswerListVC::answerRecord(const Ref<NSObject>& record, const AnswerRequest& request,
                                       bool detailedRefusal, bool detailedFailure, std::function<void()> answered) {
    // Must come before the spinner, which just the two request callbacks take down.
    if (!record) return;
    ProgressHUD_OVAdd::showMessag("", view());
    const Weak<OVCorpsAnswerListVC> weak = weakSelf<OVCorpsAnswerListVC>();
    request(
        [weak, record, detailedRefusal, answered](bool ok, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            if (!ok) {
                // A missing message and an empty one both fall back to the fixed text.
                corpsAnswerError(message && !message->empty() ? *message : "操作失败", detailedRefusal, self->view());
                return;
            }
            ProgressHUD_OVAdd::showSuccess("操作成功", self->view());
            // Nothing to remove when a refresh has dropped the row meanwhile.
            auto& rows = self->dataArray();
            // Compares pointers, not contents: with rows A, B, C and B answered, A and C remain
            // wherever B had moved to.
            rows.erase(std::remove(rows.begin(), rows.end(), record), rows.end());
            // Runs after the row is gone but before the empty state and the reload, so it sees the
            // new rows and its own changes to them are displayed too.
            if (answered) answered();
            // Answering the last row leaves the empty state, not a bare list.
            self->showEmptyStateIfNeeded();
            self->tableView()->reloadData();
        },
        [weak, detailedFailure] {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            corpsAnswerError("操作失败", detailedFailure, self->view());
        });
}
