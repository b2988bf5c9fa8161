/*
 * Declares a table screen that is given its data instead of fetching it. The owner passes the
 * honours in, and the table callbacks read them from the stored list.
 */
#pragma once
// All honours of a team, as the data tab received them.
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVEsportTeamHonorModel;
class TemplateCellHeightCalculator;
class UITableView;

class OVClanHonorViewController : public OVBaseViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "honorCellId";

    OVClanHonorViewController();
    ~OVClanHonorViewController() override;

    const std::vector<Ref<OVEsportTeamHonorModel>>& honorArray() const { return honorArray_; }
    // Replaces the list without reloading the table, so set it before the screen is shown or
    // reload the table afterwards.
    void setHonorArray(std::vector<Ref<OVEsportTeamHonorModel>> list) { honorArray_ = std::move(list); }
    // Creates the table on the first call, which is why it is not const like the other getter.
    const Ref<UITableView>& tableView();

    void viewDidLoad() override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::vector<Ref<OVEsportTeamHonorModel>> honorArray_;
    Ref<UITableView> tableView_;
    // Made at the first height request and kept for the later ones.
    Ref<TemplateCellHeightCalculator> heightCalculator_;
};
