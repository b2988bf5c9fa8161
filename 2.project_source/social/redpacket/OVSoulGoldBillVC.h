/*
 * A paged table screen built on OVBaseMoreViewController: the base supplies the list, and the
 * overrides here supply its sections, rows, cells and heights. A single load method takes a flag
 * to tell a refresh from a further page. The column header and the empty-list view are held as
 * members for the life of the controller.
 */
#pragma once
// The signed-in user's 魂币 statement, 20 lines a page; "查看" on a
// red-packet line opens that packet's detail (without the link back here).
#include <cstdint>

#include "list/OVBaseMoreViewController.h"

class OVEsportUserCashModel;
class OVPostMainNoDataView;
class OVSoulGoldRecordHeader;

class OVSoulGoldBillVC : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kPageSize = 20;
    static constexpr const char* kCellIdentifier = "OVSoulGoldRecordCell";

    OVSoulGoldBillVC();
    ~OVSoulGoldBillVC() override;

    void viewDidLoad() override;
    void loadCashsRefresh(bool refresh);
    void addTableViewFooter();
    // Takes the bill line itself rather than a row index, so the call does not depend on the line
    // keeping its place in the table.
    void showRedPacketDetail(const Ref<OVEsportUserCashModel>& cash);

    const Ref<OVSoulGoldRecordHeader>& headerView();
    const Ref<OVPostMainNoDataView>& noDataView();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    Ref<OVSoulGoldRecordHeader> headerView_;
    Ref<OVPostMainNoDataView> noDataView_;
};
