/*
 * Sets up the shared paged list for gift notices: the method name and parameters shape the
 * request, and the row class decides what each item is mapped to.
 */
#pragma once
// The system notices about gifts ("6-8", cache slot 7), each as tall as its text.
#include "userhome/message/OVMessageBaseVC.h"

class OVTweetMessageOfSystemSendGiftModel;

class OVGiftSystemMessageVC : public OVMessageBaseVC {
public:
    std::string method() override { return "6-8"; }
    Value buildParamsWithStart(std::int64_t start, std::int64_t limit) override;
    // The stored first page is keyed by this number and the user, so it must differ from the slots
    // of the other lists, such as 2 and 6.
    int messageType() override { return 7; }
    ModelClass rowClass() override;

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<OVTweetMessageOfSystemSendGiftModel> itemAt(NSInteger row);
};
