/*
 * Declares a table page that acts as its own data source and delegate. The hero has to be set
 * first; viewDidLoad then derives the rows, the table and the header from it, and the callbacks
 * read only those rows.
 */
#pragma once
// The skills and attributes tab: the attribute header over one row per
// skill, Q, W, E, R, skipping missing skills. Reads only the hero model.
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVHeroDetailPropertyTabHeader;
class OVHeroModel;
class OVSkillModel;
class TemplateCellHeightCalculator;
class UITableView;

class OVHeroDetailSkillViewController : public OVBaseViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate {
public:
    // Only stores the reference, so call it before the view loads: rows and header are built once
    // from the hero held at that time.
    void setHeroModel(const Ref<OVHeroModel>& hero) { heroModel_ = hero; }
    const Ref<OVHeroModel>& heroModel() const { return heroModel_; }
    const std::vector<Ref<OVSkillModel>>& killDatas() const { return killDatas_; }
    // Null until viewDidLoad has run, as is the header below.
    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<OVHeroDetailPropertyTabHeader>& tableHeader() const { return tableHeader_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                           const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void createTableView();
    void createTableHeader();
    void fitTableHeader();
    Ref<OVHeroModel> heroModel_;
    // Position equals table row. Null skills are left out on filling.
    std::vector<Ref<OVSkillModel>> killDatas_;
    Ref<UITableView> tableView_;
    Ref<OVHeroDetailPropertyTabHeader> tableHeader_;
    Ref<TemplateCellHeightCalculator> heightCalculator_;
};
