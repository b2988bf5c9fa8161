#pragma once
// The team home's "战队资料" page: the introduction ("12-3"), the first three
// members ("12-4") and the first three honours (`glorys`); the section titles
// open the full lists, a member row that member's home page. Lists are only
// replaced by non-empty ones; a failed or refused "12-3" keeps the model.
#include <cstdint>
#include <vector>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVBattleMemberModel;
class OVBattleModel;
class OVEsportTeamHonorModel;
class TemplateCellHeightCalculator;

class OVClanDataViewController : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr std::size_t kClanPreviewRows = 3;
    static constexpr std::int64_t kClanListLimit = 1000;

    const Ref<OVBattleModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVBattleModel>& team) { teamModel_ = team; }
    const std::vector<Ref<OVBattleMemberModel>>& memberArray() const { return memberArray_; }
    const std::vector<Ref<OVEsportTeamHonorModel>>& honorArray() const { return honorArray_; }

    std::string segmentTitle() override { return "战队资料"; }
    Ref<UIScrollView> streachScrollView() override;

    void viewDidLoad() override;
    void loadBattleInfo();
    void loadBattleMember();
    void loadBattleNewHonor();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<OVBattleModel> teamModel_;
    std::vector<Ref<OVBattleMemberModel>> memberArray_;
    std::vector<Ref<OVEsportTeamHonorModel>> honorArray_;
    Ref<TemplateCellHeightCalculator> heightCalculator_;
};
