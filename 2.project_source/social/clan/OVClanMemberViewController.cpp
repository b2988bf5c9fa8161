/*
 * Lists the members handed in beforehand and opens a member's home page on a tap. The table is
 * created on first use, with this controller as its data source and delegate, and is placed when
 * the view loads. Count, content, height and tap target are read from the same member list by row,
 * so they agree as long as the table is reloaded after the list changes.
 */
#include "social/clan/OVClanMemberViewController.h"

#include "6_util/UIColor+HexString.h"
#include "community/model/OVBattleMemberModel.h"
#include "social/clan/OVClanMemberCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIColor.h"
#include "uikit/UITableView.h"
#include "uikit/UINavigationController.h"
#include "userhome/home/OVTweetHomeVC.h"

OVClanMemberViewController::OVClanMemberViewController() = default;
OVClanMemberViewController::~OVClanMemberViewController() = default;

// Builds and wires the table on the first call and returns that same table afterwards.
const Ref<UITableView>& OVClanMemberViewController::tableView() {
    if (!tableView_) {
        auto self = selfRef<OVClanMemberViewController>();
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor::clearColor());
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        // Weak handles again break the loop between this controller, which owns the table, and the
        // table that calls back into it.
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        tableView_->registerClass<OVClanMemberCell>(kCellIdentifier);
    }
    return tableView_;
}

void OVClanMemberViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("现役成员");
    auto root = view();
    root->addSubview(tableView());
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

NSInteger OVClanMemberViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(memberArray_.size());
}

Ref<UITableViewCell> OVClanMemberViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                               const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVClanMemberCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // The cast makes a negative row a very large index, so this check covers both ends of the
    // list.
    if (cell && row < memberArray_.size()) cell->displayData(memberArray_[row]);
    return cell;
}

std::optional<CGFloat> OVClanMemberViewController::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                   const NSIndexPath& indexPath) {
    // One calculator serves the later height requests too.
    if (!heightCalculator_) heightCalculator_ = New<TemplateCellHeightCalculator>();
    const auto row = static_cast<std::size_t>(indexPath.row());
    const auto entry = row < memberArray_.size() ? memberArray_[row] : nullptr;
    return heightCalculator_->heightForCellWithIdentifier(tableView, kCellIdentifier, [&](UITableViewCell& cell) {
        // The template cell is filled by the same displayData as the visible one, so the wrapped
        // description gives the height that the row will need. A null entry measures as a row with
        // empty texts.
        if (auto* filled = dynamic_cast<OVClanMemberCell*>(&cell)) filled->displayData(entry);
    });
}

void OVClanMemberViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) {
    // Deselecting comes before the checks, so the highlight fades even when the tap leads nowhere.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto nav = navigationController();
    // Without a navigation controller there is nowhere to push, and a row past the end or a null
    // member gives no uid to look up.
    if (!nav || row >= memberArray_.size() || !memberArray_[row]) return;
    // The lookup picks the kind of home page from the uid; a null result pushes nothing.
    if (auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(memberArray_[row]->uid)) nav->pushViewController(home, true);
}
