/*
 * Lists a bar's amateur matches in a table and opens the one that is tapped. Data enters through
 * showMatchs, which replaces matchArray_, sets or clears the empty message and reloads; the table
 * then asks back through the data source methods. The table and the message view are built on
 * first use, so showMatchs may run before the view has loaded. Cells, heights and taps look up
 * their match through matchAt.
 */
#include "esports/discovery/OVNetBarGamesVC.h"

#include "6_util/UIColor+HexString.h"
#include "esports/amateur/OVEsportFoundMatchListCell.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

const Ref<UITableView>& OVNetBarGamesVC::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor::clearColor());
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        // The table refers back to this controller weakly, since the controller owns the table and
        // a strong link would form a cycle.
        tableView_->setDataSource(weakSelf<OVNetBarGamesVC>());
        tableView_->setDelegate(weakSelf<OVNetBarGamesVC>());
        tableView_->registerClass<OVEsportFoundMatchListCell>(OVEsportFoundMatchListCell::cellReuseIdentifier());
    }
    return tableView_;
}

const Ref<OVPersonalNoneReplyView>& OVNetBarGamesVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText(kNoMatchTip);
        // Replaces the constraints the picture had before, centring it horizontally and placing it
        // 100 points below the top of the content view.
        remakeConstraints(noneDataView_->img(), [&](ConstraintMaker& make) {
            make.centerX().equalTo(noneDataView_->contentView());
            make.top().equalTo(noneDataView_->contentView()).offset(100);
        });
    }
    return noneDataView_;
}

// Hands out the same table that is on screen, building it if needed. The detail page's shareImage
// casts it back to UITableView to draw the whole list.
Ref<UIScrollView> OVNetBarGamesVC::streachScrollView() { return tableView(); }

void OVNetBarGamesVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("竞技活动");
    auto root = view();
    // Calling the getter here also fills tableView_, which the next line uses directly.
    root->addSubview(tableView());
    makeConstraints(tableView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

void OVNetBarGamesVC::showMatchs(const std::vector<Ref<OVEsportMatchDetailModel>>& matches) {
    matchArray_ = matches;
    // The message is the table's background, so it needs no row of its own. Passing null when
    // there are matches removes a message left by an earlier empty list.
    tableView()->setBackgroundView(matchArray_.empty() ? std::static_pointer_cast<UIView>(noneDataView()) : nullptr);
    tableView()->reloadData();
}

// Gives null for a row outside the array: with 3 matches, rows 0 to 2 return a match, -1 and 3
// return null. The sign is tested before the cast, because a negative row would turn into a huge
// unsigned number.
Ref<OVEsportMatchDetailModel> OVNetBarGamesVC::matchAt(NSInteger row) const {
    return row >= 0 && static_cast<std::size_t>(row) < matchArray_.size() ? matchArray_[static_cast<std::size_t>(row)]
                                                                        : nullptr;
}

NSInteger OVNetBarGamesVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(matchArray_.size());
}

Ref<UITableViewCell> OVNetBarGamesVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVEsportFoundMatchListCell>(
        tableView.dequeueReusableCellWithIdentifier(OVEsportFoundMatchListCell::cellReuseIdentifier()));
    // Covers both no cell to reuse and a cell of another class, as the cast gives null for either.
    if (!cell) {
        cell = New<OVEsportFoundMatchListCell>(UITableViewCellStyle::Default,
                                               OVEsportFoundMatchListCell::cellReuseIdentifier());
    }
    if (auto match = matchAt(indexPath.row())) cell->showMatchInfo(match);
    return cell;
}

std::optional<CGFloat> OVNetBarGamesVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return OVEsportFoundMatchListCell::cellHeightWithMatch(matchAt(indexPath.row()));
}

void OVNetBarGamesVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    // Deselected before the match is looked up, so the highlight also goes away on a row that has
    // no match.
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto match = matchAt(indexPath.row());
    if (!match) return;
    // The detail page loads the whole match by its id.
    OVAppInnerJumpHelper::jumpToUnprofessionalMatchDetailWithId(match->id_, navigationController());
}
