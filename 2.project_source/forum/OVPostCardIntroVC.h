#pragma once
// "身份标识介绍": the community's medals with icon and name, either a chosen
// list of medal ids (ids the catalogue lacks are skipped) or the whole
// catalogue; a tap opens the medal's description page.
#include <optional>

#include "core/ValueFwd.h"
#include "list/OVBaseMoreViewController.h"

class OVUserMedalModel;

class OVPostCardIntroVC : public OVBaseMoreViewController {
public:
    // Medal ids (numbers or numeric texts); none for the whole catalogue.
    // Before the view loads.
    void setCardInfos(std::optional<std::vector<std::int64_t>> ids) { cardInfos_ = std::move(ids); }
    void setCardInfos(const Value& ids);
    std::vector<Ref<OVUserMedalModel>> medals();

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::optional<std::vector<std::int64_t>> cardInfos_;
};
