/*
 * Declares a controller that is its own table's data source and delegate and holds the state those
 * callbacks read. The two load methods replace the vectors and reload the table, while the
 * accessors only expose what is held at the moment.
 */
#pragma once
// The community tab: the forum's boards as a grid ("21-1") and a few
// recommended threads below ("21-2") with a button for another set. A board
// opens the board page, a recommendation the thread. Signed out, the tab
// shows only the not-signed-in view.
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVPostMainModuleModel;
class OVPostMainModuleRecommondModel;
class OVPostMainNoDataView;
class UIActivityIndicatorView;
class UITableView;

class OVPostMainVC : public OVBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    OVPostMainVC();

    // Needs the table, which exists only after viewDidLoad ran while signed in. It fetches the
    // recommendations as well once the modules arrive.
    void loadPostModules();
    void loadPostRecommands();
    Ref<UIView> buildHeaderView();
    void openModule(const Ref<OVPostMainModuleModel>& module);

    const Ref<UITableView>& tableView() const { return tableView_; }
    const std::vector<Ref<OVPostMainModuleModel>>& moduleArrays() const { return moduleArrays_; }
    const std::vector<Ref<OVPostMainModuleRecommondModel>>& recommandArrays() const { return recommandArrays_; }
    bool hasLoadModules() const { return hasLoadModules_; }
    // Creates the view on the first call, so calling it is not a plain read.
    Ref<OVPostMainNoDataView> postMainNoneDataView();

    void viewDidLoad() override;
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void finishModuleLoad();

    // Null until viewDidLoad, and still null after it when signed out.
    Ref<UITableView> tableView_;
    std::vector<Ref<OVPostMainModuleModel>> moduleArrays_;
    std::vector<Ref<OVPostMainModuleRecommondModel>> recommandArrays_;
    // Turns true when the first load attempt ends, whether it succeeded, failed or was offline,
    // and is not reset afterwards. It tells "not loaded yet" from "loaded and empty".
    bool hasLoadModules_ = false;
    Ref<OVPostMainNoDataView> postMainNoneDataView_;
    Ref<UIActivityIndicatorView> hudView_;
    // Set only when signed out, so after viewDidLoad either this or tableView_ is non-null.
    Ref<UIView> noLoginView_;
};
