#pragma once
// The system notices ("6-15", cache slot 8), each as tall as its text. The
// gift notices of the system share the list with their own method.
#include <optional>
#include <utility>

#include "userhome/message/OVMessageBaseVC.h"

class OVUpdateMessageVC : public OVMessageBaseVC {
public:
    std::string method() override { return "6-15"; }
    Value buildParamsWithStart(std::int64_t start, std::int64_t limit) override;
    int messageType() override { return 8; }
    ModelClass rowClass() override;

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // The string-table key of the title; empty: no title.
    virtual std::string titleKey() { return "Home_systemNotify"; }
    // The text and time of the row's notice; none past the rows.
    virtual std::optional<std::pair<std::string, std::int64_t>> noticeAt(NSInteger row);
};
