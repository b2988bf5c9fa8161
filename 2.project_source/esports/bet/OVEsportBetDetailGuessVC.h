#pragma once
// The first page of a hot bet's page, "竞猜": every option of the bet with its
// odds, participants and a "支持" button ("已支持" where the player staked).
// It asks nothing: the owner hands it the bet and the orders and tells it to
// reload; a button of an open bet goes to the owner's didTapForGuess.
#include <functional>
#include <optional>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportOrderModel;

class OVEsportBetDetailGuessVC : public OVBaseMoreViewController {
public:
    using GuessBlock = std::function<void(const Ref<OVEsportBetOptionModel>&, const Ref<OVEsportBetModel>&)>;
    static constexpr CGFloat kSectionHeaderHeight = 40;

    OVEsportBetDetailGuessVC();

    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    void setBetModel(const Ref<OVEsportBetModel>& bet) { betModel_ = bet; }
    const std::vector<Ref<OVEsportOrderModel>>& myOrders() const { return myOrders_; }
    void setMyOrders(std::vector<Ref<OVEsportOrderModel>> orders) { myOrders_ = std::move(orders); }
    void setDidTapForGuess(GuessBlock block) { didTapForGuess_ = std::move(block); }
    void reloadData();

    void viewDidLoad() override;
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;

private:
    Ref<OVEsportBetModel> betModel_;
    std::vector<Ref<OVEsportOrderModel>> myOrders_;
    GuessBlock didTapForGuess_;
};
