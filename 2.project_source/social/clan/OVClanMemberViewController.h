/*
 * Declares a table screen whose members are supplied by its owner. The stored list backs the table
 * callbacks, including the tap that leads to a home page.
 */
#pragma once
// All members of a team; a row opens that member's home page (a team home page for a team account).
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVBattleMemberModel;
class TemplateCellHeightCalculator;
class UITableView;

class OVClanMemberViewController : public OVBaseViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "memberCellId";

    OVClanMemberViewController();
    ~OVClanMemberViewController() override;

    const std::vector<Ref<OVBattleMemberModel>>& memberArray() const { return memberArray_; }
    // Swaps the list and nothing more: a table already on screen needs a reload, or its rows no
    // longer match the list that taps are resolved against.
    void setMemberArray(std::vector<Ref<OVBattleMemberModel>> list) { memberArray_ = std::move(list); }
    // May create the table, so the first call can come from outside before the view has loaded.
    const Ref<UITableView>& tableView();

    void viewDidLoad() override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::vector<Ref<OVBattleMemberModel>> memberArray_;
    Ref<UITableView> tableView_;
    // Stays null until the table first asks for a height.
    Ref<TemplateCellHeightCalculator> heightCalculator_;
};
