#pragma once
// The reply preview under a floor: up to three reply rows in a table that
// never scrolls, and a "更多回复" footer when the floor has four or more.
#include <functional>
#include <string>
#include <vector>

#include "base/OVView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVFollowReplyCell;
class OVFollowReplyModel;
class UILabel;
class UITableView;

class OVFollowReplysSubView : public OVView, public UITableViewDataSource, public UITableViewDelegate {
public:
    using OVView::OVView;

    static constexpr std::size_t kFollowReplyPreviewRows = 3;
    static constexpr std::size_t kFollowReplyFooterFrom = 4;

    void displayReplys(const std::vector<Ref<OVFollowReplyModel>>& replys, std::size_t allReplyNum);
    static double heightForReplys(const std::vector<Ref<OVFollowReplyModel>>& replys, std::size_t allReplyNum);
    // Row 0 carries the speech-bubble picture, later rows a flat colour
    // (the floor detail styles its rows the same way).
    static void styleReplyRow(OVFollowReplyCell& cell, std::size_t row);

    std::function<void(const std::string& url)> clickUrl;
    // The tapped reply, or null for the footer.
    std::function<void(const Ref<OVFollowReplyModel>& reply)> clickReply;

    Ref<UITableView> tableView() const { return tableView_; }
    Ref<UIView> tableFooterView() const { return tableFooterView_; }
    Ref<UILabel> tableFooterLabel() const { return tableFooterLabel_; }
    const std::vector<Ref<OVFollowReplyModel>>& dataArray() const { return dataArray_; }

    void footerTapped();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UITableView> tableView_;
    Ref<UIView> tableFooterView_;
    Ref<UILabel> tableFooterLabel_;
    std::vector<Ref<OVFollowReplyModel>> dataArray_;
};
