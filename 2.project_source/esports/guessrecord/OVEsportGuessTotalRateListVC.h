#pragma once
// The rate-of-return ranking ("收益率排行"): the player's rate and place,
// the explanation, then every player's number of guesses, win rate and
// rate of return.
#include "esports/guessrecord/OVEsportGuessEarnRankPage.h"

class OVEsportGuessRateListHeaderView;

class OVEsportGuessTotalRateListVC : public OVEsportGuessEarnRankPage {
public:
    void viewDidLoad() override;
    const Ref<OVEsportGuessRateListHeaderView>& headerView();

    void loadEarningsRate(bool refresh);
    void setRankInformation() override;

    std::string segmentTitle() override { return "收益率排行"; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;

private:
    Ref<OVEsportGuessRateListHeaderView> headerView_;
};
