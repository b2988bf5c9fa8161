/*
 * Declares the page's inputs and its table callbacks. Pull to refresh and load more go through one
 * method, loadNewData, told apart by its flag.
 */
#pragma once
// One team's recent matches (type 1) or honours (any other type), twenty a
// page, under a column-title row. The opener sets the team, the type and
// the title.
#include "list/OVBaseMoreViewController.h"

// Forward declarations are enough because the header holds these types only through Ref; a file
// that uses their members needs the full headers.
class OVEsportTeamModel;
class TemplateCellHeightCalculator;

class OVEsportRecentRecordVC : public OVBaseMoreViewController {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kTypeMatches = 1;

    void viewDidLoad() override;

    const Ref<OVEsportTeamModel>& teamModel() const { return teamModel_; }
    // Just stores the team; the call itself starts no load and redraws nothing. The same holds for
    // setType.
    void setTeamModel(const Ref<OVEsportTeamModel>& team) { teamModel_ = team; }
    int type() const { return type_; }
    void setType(int type) { type_ = type; }

    void refreshNewData() { loadNewData(true); }
    void moreNewData() { loadNewData(false); }
    void loadNewData(bool first);

    const Ref<UIView>& noneDataView();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportTeamModel> teamModel_;
    // Matches, unless the opener calls setType with another value.
    int type_ = kTypeMatches;
    Ref<UIView> noneDataView_;
    Ref<TemplateCellHeightCalculator> heights_;
};
