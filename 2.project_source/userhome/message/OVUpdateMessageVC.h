#pragma once
// The system notices ("6-15", cache slot 8), each as tall as its text.
#include "userhome/message/OVMessageBaseVC.h"

class OVTweetMessageOfUpdateModel;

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

private:
    Ref<OVTweetMessageOfUpdateModel> itemAt(NSInteger row);
};
