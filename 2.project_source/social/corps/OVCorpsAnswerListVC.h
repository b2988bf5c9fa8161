#pragma once
// The base of the lists whose rows are answered with "同意"/"拒绝" (the
// invitations received, a team's applications): the paged loading, the
// rows and their fitted heights, the empty state, the record of a tapped
// row, and the answer: a spinner while it runs, then "操作成功" and the row
// gone, or the server's message, or "操作失败".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "social/corps/OVCorpsCardKit.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UITableView.h"

class OVPersonalNoneReplyView;

class OVCorpsAnswerListVC : public OVBaseMoreViewController {
public:
    using AnswerSuccess = std::function<void(bool ok, const std::optional<std::string>& message)>;
    using AnswerFailure = std::function<void()>;
    using AnswerRequest = std::function<void(AnswerSuccess, AnswerFailure)>;

    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void refreshApplies() { loadApplies(true); }
    // Asks for the first page on a refresh, the next one otherwise.
    virtual void loadApplies(bool refresh) = 0;

protected:
    // The title and background, the pull-to-refresh of the first page, and
    // a first refresh at once.
    void startList(const std::string& title);
    // A page that arrived: a refresh replaces the rows, another page adds
    // to them; `more` installs the load-more footer, else it goes.
    template <class Record>
    void takePage(bool refresh, const std::vector<Ref<Record>>& records, bool more) {
        if (refresh) dataArray().clear();
        for (const auto& record : records) dataArray().push_back(record);
        if (more) {
            addLoadMoreFooter();
        } else {
            removeFooterView();
        }
    }
    // The row of a record, answered through `delegate`.
    template <class Cell, class Record, class Delegate>
    Ref<UITableViewCell> answerRow(UITableView& tableView, const NSIndexPath& indexPath, const char* identifier,
                                   const Delegate& delegate) {
        auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(identifier, indexPath));
        const auto row = static_cast<std::size_t>(indexPath.row());
        if (cell && row < dataArray().size()) {
            cell->setDelegate(delegate);
            cell->setApplyJoinData(std::dynamic_pointer_cast<Record>(dataArray()[row]));
        }
        return cell;
    }
    // A row's height: a template cell filled with its record, fitted to the
    // table's width; 0 past the rows.
    template <class Cell, class Record>
    CGFloat answerRowHeight(UITableView& tableView, const NSIndexPath& indexPath) {
        const auto row = static_cast<std::size_t>(indexPath.row());
        if (row >= dataArray().size()) return 0;
        if (!templateCell_) templateCell_ = New<Cell>(UITableViewCellStyle::Default, "");
        auto cell = std::static_pointer_cast<Cell>(templateCell_);
        cell->setApplyJoinData(std::dynamic_pointer_cast<Record>(dataArray()[row]));
        return OVCorpsCardKit::fittingHeight(*cell, tableView.bounds().width());
    }

    // The empty state's text.
    virtual std::string emptyTip() const = 0;
    // The empty state when no row is held, none otherwise.
    void showEmptyStateIfNeeded();
    // The record of the row a cell shows; null when it shows none.
    Ref<NSObject> recordOfCell(UITableViewCell& cell);
    // Sends one answer about `record`; a refusal's message and a failure show
    // in the detailed error HUD when asked to. On success the row goes and
    // `answered` runs.
    void answerRecord(const Ref<NSObject>& record, const AnswerRequest& request, bool detailedRefusal,
                      bool detailedFailure, std::function<void()> answered);

private:
    void addLoadMoreFooter();

    Ref<OVPersonalNoneReplyView> noneDataView_;
    Ref<UITableViewCell> templateCell_;
};
