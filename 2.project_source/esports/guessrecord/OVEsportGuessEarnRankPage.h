#pragma once
// What the earnings and rate-of-return ranking pages share: the player they
// rank for, one whole list loaded at the first view and on every pull, one
// section of 60-point rows under a 35-point column header, and the own
// figures worked out from the loaded list.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"
#include "network/OVBaseApiClient.h"

class OVEsportUserModel;

class OVEsportGuessEarnRankPage : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr CGFloat kRowHeight = 60;
    static constexpr CGFloat kSectionHeight = 35;

    const Ref<OVEsportUserModel>& user() const { return user_; }
    void setUser(Ref<OVEsportUserModel> user) { user_ = std::move(user); }

    // Where the signed-in player stands in a list of uids (first match).
    std::optional<std::size_t> ownIndexIn(const std::vector<std::int64_t>& uids) const;

    Ref<UIScrollView> streachScrollView() override;
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;

    virtual void setRankInformation() = 0;

protected:
    using Query = std::function<void(OVBaseApiClient::Success, OVBaseApiClient::Failure)>;
    // Takes a good reply's list into dataArray; false leaves everything.
    using TakeReply = std::function<bool(OVEsportGuessEarnRankPage&, const Ref<NSObject>&)>;

    // Pull-to-refresh running `load(true)`, started on the next turn of the
    // main queue.
    void startRefreshing(std::function<void(OVEsportGuessEarnRankPage&)> load);
    // One load: ends the control it came from; a good reply replaces the
    // list, fills the own figures and reloads; a failure shows "请求失败".
    void loadRanking(bool refresh, const Query& query, TakeReply take);
    // The avatar and name taps of row `uid`.
    std::function<void()> openerOfUser(std::int64_t uid);

private:
    Ref<OVEsportUserModel> user_;
};
