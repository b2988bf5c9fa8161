#pragma once
// Who may see a new micro-blog entry: everybody, friends only or only the
// writer. One row per value (row i stands for value i); the chosen row goes
// to `selectedVisibility` and the screen pops.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVTweetVisibilityViewController : public OVBaseMoreViewController {
public:
    using SelectedVisibility = std::function<void(std::int32_t visibility)>;
    static constexpr CGFloat kHeaderHeight = 44;

    std::int32_t visibility() const { return visibility_; }
    // The value shown as chosen when the screen opens.
    void setVisibility(std::int32_t visibility) { visibility_ = visibility; }
    void setSelectedVisibility(SelectedVisibility block) { selectedVisibility_ = std::move(block); }
    const std::vector<std::string>& dataDetailArray() const { return dataDetailArray_; }
    // The title of row `row` (dataArray holds them); empty outside the rows.
    std::string titleAtRow(NSInteger row);

    void viewDidLoad() override;
    double cellHeight() override { return 55; }
    Ref<UIView> buildHeader();

    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::int32_t visibility_ = 0;
    SelectedVisibility selectedVisibility_;
    std::vector<std::string> dataDetailArray_;
};
