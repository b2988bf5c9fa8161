/*
 * Declares a controller that is at once a page of the segmented container and the data source and
 * delegate of its own table. A team enters through setTeamDetailInfo, its honours are kept in
 * honorArray_, and the table's callbacks read them from there.
 */
#pragma once
// The honours page of the team detail: one honour row per honour of the
// team, in the team's order, or the empty view "战队尚无荣誉哦~".
#include <vector>

#include "base/OVBaseViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVEsportTeamHonorModel;
class OVEsportTeamModel;
class OVPersonalNoneReplyView;
class TemplateCellHeightCalculator;
class UITableView;

class OVCropsHonerVC : public OVBaseViewController,
                       public OVSegmentPageViewControllerDelegate,
                       public UITableViewDataSource,
                       public UITableViewDelegate {
public:
    // Registration, dequeuing and height measurement share this key and must keep agreeing on it.
    static constexpr const char* kCellIdentifier = "OVCropsHonerCell";

    OVCropsHonerVC();
    ~OVCropsHonerVC() override;

    const Ref<OVEsportTeamModel>& teamDetailInfo() const { return teamDetailInfo_; }
    // Call it again after the team's honours change; the page does not watch the model.
    void setTeamDetailInfo(const Ref<OVEsportTeamModel>& team);
    const std::vector<Ref<OVEsportTeamHonorModel>>& honorArray() const { return honorArray_; }
    // Not const, because the first call creates the table; noneDataView works the same way.
    const Ref<UITableView>& tableView();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    std::string segmentTitle() override { return "战队荣誉"; }
    Ref<UIScrollView> streachScrollView() override;

    void viewDidLoad() override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportTeamModel> teamDetailInfo_;
    // The rows come from this copy, not from teamDetailInfo_.
    std::vector<Ref<OVEsportTeamHonorModel>> honorArray_;
    Ref<UITableView> tableView_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    // Null until the table first asks for a row height.
    Ref<TemplateCellHeightCalculator> heightCalculator_;
};
