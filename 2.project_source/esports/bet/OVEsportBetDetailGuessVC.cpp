/*
 * Draws one bet as a single table section: a header with the bet's name, a lead row, then one row
 * per option. The owner sets the bet and the player's orders and then calls reloadData; the
 * setters themselves redraw nothing. The row count guards the cell builder, because without a bet
 * or options there are no rows and betModel_ is not read while empty. A tap on an option's support
 * button runs back through didTapForGuess_ to the owner, which carries the stake on.
 */
#include "esports/bet/OVEsportBetDetailGuessVC.h"

#include "base/OVBaseHeaderFooterView.h"
#include "esports/bet/OVEsportGuessNewCell.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

OVEsportBetDetailGuessVC::OVEsportBetDetailGuessVC() = default;

void OVEsportBetDetailGuessVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    auto table = tableView();
    auto root = view();
    makeConstraints(std::static_pointer_cast<UIView>(table), [&](ConstraintMaker& make) {
        make.top().equalTo(root->layoutTop()).offset(2);
        make.left().right().bottom().equalTo(root);
    });
    table->registerHeaderFooterClass<OVBaseHeaderFooterView>("OVBaseHeaderFooterView");
    table->registerClass<OVEsportGuessNewCell>("OVEsportGuessNewCell");
}

void OVEsportBetDetailGuessVC::reloadData() {
    if (auto table = tableView()) table->reloadData();
}

NSInteger OVEsportBetDetailGuessVC::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVEsportBetDetailGuessVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    // A bet without options shows no lead row either. With three options the count is 4: row 0
    // leads and rows 1 to 3 show options 0 to 2.
    if (!betModel_ || betModel_->betOptions.empty()) return 0;
    return static_cast<NSInteger>(betModel_->betOptions.size()) + 1;
}

Ref<UITableViewCell> OVEsportBetDetailGuessVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVEsportGuessNewCell>(
        tableView.dequeueReusableCellWithIdentifier("OVEsportGuessNewCell", indexPath));
    if (!cell) return nullptr;
    const NSInteger row = indexPath.row();
    if (row == 0) {
        cell->setInfoWithBet(betModel_, nullptr, true);
        // Cells are reused, so the lead row clears a tap handler that an earlier option row may
        // have left behind.
        cell->setTapForSupport(nullptr);
        return cell;
    }
    const auto& options = betModel_->betOptions;
    const auto option = static_cast<std::size_t>(row - 1) < options.size() ? options[row - 1] : nullptr;
    cell->setInfoWithBet(betModel_, option, false);
    cell->setAlreadyDoBetOrder(myOrders_);
    // The handler holds the option itself but the page weakly, since the page keeps the table
    // alive and the table keeps its cells. The bet is read at tap time.
    const Weak<OVEsportBetDetailGuessVC> weak = weakSelf<OVEsportBetDetailGuessVC>();
    cell->setTapForSupport([weak, option] {
        auto page = weak.lock();
        if (page && page->didTapForGuess_) page->didTapForGuess_(option, page->betModel_);
    });
    return cell;
}

Ref<UIView> OVEsportBetDetailGuessVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger) {
    auto header = std::dynamic_pointer_cast<OVBaseHeaderFooterView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier("OVBaseHeaderFooterView"));
    if (!header) return nullptr;
    auto background = New<UIView>();
    background->setBackgroundColor(UIColor::whiteColor());
    header->setBackgroundView(background);
    header->tipLabel()->setText(betModel_ ? betModel_->name : "");
    header->moreImg()->setImage(nullptr);
    return header;
}

std::optional<CGFloat> OVEsportBetDetailGuessVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                 const NSIndexPath& indexPath) {
    return OVEsportGuessNewCell::cellHeightIsInitial(indexPath.row() == 0);
}

std::optional<CGFloat> OVEsportBetDetailGuessVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return kSectionHeaderHeight;
}
