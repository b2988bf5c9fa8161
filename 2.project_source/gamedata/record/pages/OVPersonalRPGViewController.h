/*
 * Declares the PVE record page. Its opener supplies the ids and three models through setters, and
 * the page adds the reply it fetches with those ids. A refresh replaces only that reply, so the
 * rows mix data of two ages: what was handed in and what was last fetched.
 */
#pragma once
// "RPG副本": one player's PVE record: the player, the game card, battle power
// with its ranks, the battle team's heroes, totals with the military rank,
// the evaluation titles and the most-used heroes. Sends the PVE query on
// opening and on every pull; a failed query keeps what is shown.
#include <cstdint>

#include "gamedata/record/views/OVPersonalNormalUseHeroExtendView.h"
#include "list/OVBaseMoreViewController.h"

class OVPersonalGameCardView;
class OVProfileAndHistoryProfleModel;
class OVProfileAndHistoryScoresModel;
class OVRPGDataRsp;
class OVTweetUserHomeModel;

// Acts as delegate for its table and also for the hero strip, which is a view inside one row and
// reports its taps separately from row selection.
class OVPersonalRPGViewController : public OVBaseMoreViewController,
                                    public OVPersonalNormalUseHeroExtendViewDelegate {
public:
    static constexpr double kShareDelay = 1.5;

    OVPersonalRPGViewController();
    ~OVPersonalRPGViewController() override;

    void setScoreModel(const Ref<OVProfileAndHistoryScoresModel>& model) { scoreModel_ = model; }
    void setBaseProfileModel(const Ref<OVProfileAndHistoryProfleModel>& model) { baseProfileModel_ = model; }
    // Read anew by each query, so a changed id takes effect with the next pull, while the rows
    // keep the old player's reply until then.
    void setRoleUserId(std::int64_t roleId) { roleUserId_ = roleId; }
    void setServerId(std::int64_t areaId) { serverId_ = areaId; }
    void setUserHomeModel(const Ref<OVTweetUserHomeModel>& model) { userHomeModel_ = model; }

    void viewDidLoad() override;
    // Returns before the answer is in. The reply callback stores the result and calls
    // reloadGameData, so rpgDataRsp() still gives the old value right after this call.
    void loadRpgStatData();
    void reloadGameData();
    void shareGains();

    const Ref<OVRPGDataRsp>& rpgDataRsp() const { return rpgDataRsp_; }
    // Null until viewDidLoad has created the view.
    const Ref<OVPersonalNormalUseHeroExtendView>& personalNormalUseHeroView() const { return heroView_; }

    void normalHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroExtendView& view, const Ref<OVHeroModel>& hero) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // Feeds the power values, totals and evaluation, and gives the game total written into the
    // most-used heroes. It may stay null, in which case that total becomes 0.
    Ref<OVProfileAndHistoryScoresModel> scoreModel_;
    Ref<OVProfileAndHistoryProfleModel> baseProfileModel_;
    std::int64_t roleUserId_ = 0;
    std::int64_t serverId_ = 0;
    Ref<OVTweetUserHomeModel> userHomeModel_;
    // Null until the first usable reply. Its data member can be null as well, so both are tested
    // before use.
    Ref<OVRPGDataRsp> rpgDataRsp_;
    // This view and heroView_ belong to the page and are placed into cells. They must outlive any
    // one cell, so they aren't rebuilt when rows are recycled.
    Ref<OVPersonalGameCardView> cardView_;
    Ref<OVPersonalNormalUseHeroExtendView> heroView_;
};
