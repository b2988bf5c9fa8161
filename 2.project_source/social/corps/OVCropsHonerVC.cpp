/*
 * Lists a team's honours in a table that fills the page. setTeamDetailInfo takes the honours out
 * of the team, reloads the table and switches the empty view behind it. Table and empty view are
 * created on first request, so a team can be set before the page's view has loaded. Display and
 * height measurement fill the cell through the same setHonorModel, which keeps the heights in step
 * with what is shown.
 */
#include "social/corps/OVCropsHonerVC.h"

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVCropsHonerCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OVCropsHonerVC::OVCropsHonerVC() = default;
OVCropsHonerVC::~OVCropsHonerVC() = default;

const Ref<UITableView>& OVCropsHonerVC::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        // The table is owned by this controller, so it gets weak references back; strong ones
        // would keep both alive.
        auto self = selfRef<OVCropsHonerVC>();
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        // Registration lets the dequeue and the height calculator obtain cells under this
        // identifier.
        tableView_->registerClass<OVCropsHonerCell>(kCellIdentifier);
    }
    return tableView_;
}

const Ref<OVPersonalNoneReplyView>& OVCropsHonerVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("战队尚无荣誉哦~");
        // Moves the image's existing top constraint instead of adding a second one that would
        // conflict with it.
        updateConstraints(noneDataView_->img(), [&](ConstraintMaker& make) {
            make.top().equalTo(noneDataView_->contentView()).offset(100);
        });
    }
    return noneDataView_;
}

Ref<UIScrollView> OVCropsHonerVC::streachScrollView() { return tableView(); }

void OVCropsHonerVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("战队荣誉");
    view()->addSubview(tableView());
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
}

// A null team empties the list, so it shows the same empty view as a team without honours.
void OVCropsHonerVC::setTeamDetailInfo(const Ref<OVEsportTeamModel>& team) {
    teamDetailInfo_ = team;
    // The list is copied: honours later added to the team appear after the next call of this
    // method.
    honorArray_ = team ? team->glory : std::vector<Ref<OVEsportTeamHonorModel>>();
    tableView()->reloadData();
    // Passing null takes the empty view away once there are rows.
    tableView()->setBackgroundView(honorArray_.empty() ? std::static_pointer_cast<UIView>(noneDataView()) : nullptr);
}

NSInteger OVCropsHonerVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(honorArray_.size());
}

Ref<UITableViewCell> OVCropsHonerVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVCropsHonerCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // A negative row turns into a huge unsigned value and so fails the same bound check as a row
    // past the end.
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (!cell || row >= honorArray_.size()) return cell;
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    cell->setHonorModel(honorArray_[row]);
    return cell;
}

std::optional<CGFloat> OVCropsHonerVC::tableViewHeightForRowAtIndexPath(UITableView& table,
                                                                        const NSIndexPath& indexPath) {
    if (!heightCalculator_) heightCalculator_ = New<TemplateCellHeightCalculator>();
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row out of range is measured as a heading, since setHonorModel accepts null.
    const auto honor = row < honorArray_.size() ? honorArray_[row] : nullptr;
    return heightCalculator_->heightForCellWithIdentifier(table, kCellIdentifier, [&](UITableViewCell& cell) {
        if (auto* honorRow = dynamic_cast<OVCropsHonerCell*>(&cell)) honorRow->setHonorModel(honor);
    });
}
