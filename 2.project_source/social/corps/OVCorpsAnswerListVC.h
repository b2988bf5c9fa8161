#pragma once
// The base of the lists whose rows are answered with "同意"/"拒绝" (the
// invitations received, a team's applications): the empty state, the
// record of a tapped row, and the answer: a spinner while it runs, then
// "操作成功" and the row gone, or the server's message, or "操作失败".
#include <functional>
#include <optional>
#include <string>

#include "list/OVBaseMoreViewController.h"

class OVPersonalNoneReplyView;

class OVCorpsAnswerListVC : public OVBaseMoreViewController {
public:
    using AnswerSuccess = std::function<void(bool ok, const std::optional<std::string>& message)>;
    using AnswerFailure = std::function<void()>;
    using AnswerRequest = std::function<void(AnswerSuccess, AnswerFailure)>;

    const Ref<OVPersonalNoneReplyView>& noneDataView();

protected:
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
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
