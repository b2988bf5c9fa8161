#pragma once
// "赛程" of the news area: the leagues of the league server, one row each. A
// row opens the esports league whose league-server id (RPLGameID) is the
// row's id, found in the esports server's league list; with none it shows
// "暂无赛事详情". A first load that fails or brings nothing shows an empty
// state whose tap loads again.
#include <cstdint>

#include "list/OVBaseMoreViewController.h"

class OVEsportGameModel;
class OVPostMainNoDataView;

class OVMatchListViewController : public OVBaseMoreViewController {
public:
    static constexpr const char* kCellId = "OVMatchListCellId";
    static constexpr const char* kNoLeagueText = "暂无赛事详情";
    static constexpr const char* kEmptyTip = "暂无赛程，点击重新加载~";

    void viewDidLoad() override;
    void loadMatchList();
    // Finds the esports league of a league-server id and pushes its page.
    void openLeagueWithRplGameId(std::int64_t rplGameId);
    const Ref<OVPostMainNoDataView>& emptyView();

    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void takeReply(const Ref<NSObject>& reply);
    Ref<OVPostMainNoDataView> emptyView_;
};
