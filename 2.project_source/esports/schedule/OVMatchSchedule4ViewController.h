/*
 * Declares a list page that is also a segment of a paged container: the table methods feed the
 * rows, and the segment methods supply the title and the scroll view.
 */
#pragma once
// The four-team stage page: three four-team cells without data.
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVMatchSchedule4ViewController : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr const char* kCellIdentifier = "OVMatchSchedule4CellId";

    std::string segmentTitle() override { return "四强赛"; }
    Ref<UIScrollView> streachScrollView() override;
    void viewDidLoad() override;

    // The section is not looked at, so the count of three holds for whichever section is asked
    // about.
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override { return 3; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
};
