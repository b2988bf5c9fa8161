#pragma once
// The total-earnings ranking ("总收益排行"): the player's earnings and place
// above every player's earnings, with a share of the whole list of its own.
#include "esports/guessrecord/OVEsportGuessEarnRankPage.h"

class OVEsportGuessListHeaderView;

class OVEsportGuessTotalListVC : public OVEsportGuessEarnRankPage {
public:
    static constexpr CGFloat kHeaderHeight = 75;

    void viewDidLoad() override;
    const Ref<OVEsportGuessListHeaderView>& headerView();

    void loadEarningsInfo(bool refresh);
    void setRankInformation() override;
    // The page's own share: its table, "竞猜排行榜", kind 2.
    void shareEsportList();

    std::string segmentTitle() override { return "总收益排行"; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;

private:
    Ref<OVEsportGuessListHeaderView> headerView_;
};
