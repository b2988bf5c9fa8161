/*
 * Shows a list of honours handed in beforehand in a plain table that it serves as both data source
 * and delegate. The table is built on first use and placed when the view loads. Rows are drawn by
 * a reusable cell, and their heights come from filling a template of that same cell with the same
 * honour. The list is the one source for count, content and height.
 */
#include "social/clan/OVClanHonorViewController.h"

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "social/clan/OVClanHonorCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIColor.h"
#include "uikit/UITableView.h"


OVClanHonorViewController::OVClanHonorViewController() = default;
OVClanHonorViewController::~OVClanHonorViewController() = default;

// Builds the table once; later calls return the same one, so viewDidLoad can call it repeatedly.
const Ref<UITableView>& OVClanHonorViewController::tableView() {
    if (!tableView_) {
        auto self = selfRef<OVClanHonorViewController>();
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor::clearColor());
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        // The table gets weak handles to this controller, which owns the table; strong ones would
        // keep both alive for good.
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        tableView_->registerClass<OVClanHonorCell>(kCellIdentifier);
    }
    return tableView_;
}

void OVClanHonorViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("战队荣誉");
    auto root = view();
    root->addSubview(tableView());
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

NSInteger OVClanHonorViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(honorArray_.size());
}

Ref<UITableViewCell> OVClanHonorViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                               const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVClanHonorCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A negative row turns into a huge number in the cast to std::size_t, so the one comparison
    // rejects both ends.
    if (cell && row < honorArray_.size()) cell->displayInfo(honorArray_[row]);
    return cell;
}

std::optional<CGFloat> OVClanHonorViewController::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                   const NSIndexPath& indexPath) {
    if (!heightCalculator_) heightCalculator_ = New<TemplateCellHeightCalculator>();
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row out of range is measured with a null honour, which the cell shows as blank text.
    const auto entry = row < honorArray_.size() ? honorArray_[row] : nullptr;
    return heightCalculator_->heightForCellWithIdentifier(tableView, kCellIdentifier, [&](UITableViewCell& cell) {
        // Filling through displayInfo, as the visible cell does, makes the measured text wrap like
        // the drawn text.
        if (auto* filled = dynamic_cast<OVClanHonorCell*>(&cell)) filled->displayInfo(entry);
    });
}

// An empty override: a tapped honour opens nothing.
void OVClanHonorViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) {
    (void)tableView;
    (void)indexPath;
}
