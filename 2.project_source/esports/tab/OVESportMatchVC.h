#pragma once
// The professional leagues as a column of banners with state badges. A tap
// opens the league page, or for a league neither professional nor started
// its rules. Needs the app account (else the professional-matches sign-in
// prompt) and the esports sign-in (else a tap view that signs in and loads).
// A first load that fails or brings no league shows an empty state whose tap
// loads again; later failures keep the rows shown.
#include "list/OVBaseMoreViewController.h"

class OVEsportGameModel;
class OVPersonalNoLoginView;
class OVPostMainNoDataView;

class OVESportMatchVC : public OVBaseMoreViewController {
public:
    static constexpr const char* kCellId = "matchCell";
    static constexpr const char* kEmptyTip = "暂无赛事，点击重新加载~";

    // The tap-to-sign-in view, made on first use.
    const Ref<OVPostMainNoDataView>& noDataView();
    // The empty state of a failed or empty load, made on first use.
    const Ref<OVPostMainNoDataView>& emptyView();
    const Ref<OVPersonalNoLoginView>& noLoginView() const { return noLoginView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void infoRefresh();
    void createNoLoginView();
    void controllerViewForceUpdate() {}
    void controllerViewScrollToShow() {}
    // The screen a league opens: its page, or its rules.
    static Ref<UIViewController> screenForLeague(const Ref<OVEsportGameModel>& league);

    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void takeReply(const Ref<NSObject>& reply);
    void updateEmptyState(bool loadFailedOrEmpty);

    Ref<OVPostMainNoDataView> noDataView_;
    Ref<OVPostMainNoDataView> emptyView_;
    Ref<OVPersonalNoLoginView> noLoginView_;
};
