#pragma once
// The gifts other players sent to the signed-in user ("6-9", cache slot 6). A tap on a row or its avatar opens the sender's home page.
#include "userhome/message/OVMessageBaseVC.h"

class OVTweetMessageOfSendGiftModel;

class OVGiftSendMessageVC : public OVMessageBaseVC {
public:
    std::string method() override { return "6-9"; }
    Value buildParamsWithStart(std::int64_t start, std::int64_t limit) override;
    int messageType() override { return 6; }
    ModelClass rowClass() override;

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<OVTweetMessageOfSendGiftModel> itemAt(NSInteger row);
};
