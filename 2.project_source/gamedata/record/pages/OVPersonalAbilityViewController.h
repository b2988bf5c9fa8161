/*
 * Declares the table page for a single rated mode. The setters take in what the opener already
 * knows (mode code, role and area ids, profile, score and home models), while the page fetches
 * dataInGameRsp_ itself. The class answers both its table's callbacks and the hero view's taps.
 * The inline setters only store their argument, so none of them sends a query or redraws a row.
 */
#pragma once
// One player's record in one rated mode: the player, the game card, the
// mode's totals, the ability radar with the best positions, the evaluation
// titles and up to three most-used heroes. Sends the per-mode query on
// opening and on every pull; a failed query keeps what is shown.
#include <cstdint>
#include <string>

#include "gamedata/record/views/OVPersonalNormalUseHeroExtendView.h"
#include "list/OVBaseMoreViewController.h"

// Names are enough here because the class holds these types only through Ref. A source that reads
// a member of one has to include that type's own header.
class OVDataInGameRsp;
class OVPersonalGameCardView;
class OVProfileAndHistoryProfleModel;
class OVProfileAndHistoryScoresModel;
class OVTweetUserHomeModel;
class RadarChartView;
class UILabel;

// The second base lets this page be handed to an OVPersonalNormalUseHeroExtendView as its
// delegate, which then reports taps through normalHeroViewDidSelectHeroModel.
class OVPersonalAbilityViewController : public OVBaseMoreViewController,
                                        public OVPersonalNormalUseHeroExtendViewDelegate {
public:
    static constexpr double kShareDelay = 1.5;
    static constexpr std::int64_t kFewGames = 9;
    static constexpr const char* kFewGamesText = "亲~玩的次数过少~没体现你的能力啦~快快玩起来!";

    OVPersonalAbilityViewController();
    ~OVPersonalAbilityViewController() override;

    std::int64_t gameMode() const { return gameMode_; }
    void setGameMode(std::int64_t mode) { gameMode_ = mode; }
    const Ref<OVProfileAndHistoryScoresModel>& scoreModel() const { return scoreModel_; }
    void setScoreModel(const Ref<OVProfileAndHistoryScoresModel>& model) { scoreModel_ = model; }
    void setBaseProfileModel(const Ref<OVProfileAndHistoryProfleModel>& model) { baseProfileModel_ = model; }
    void setRoleUserId(std::int64_t roleId) { roleUserId_ = roleId; }
    // The argument is called areaId and the field serverId_, but they are the same number under
    // two names.
    void setServerId(std::int64_t areaId) { serverId_ = areaId; }
    void setUserHomeModel(const Ref<OVTweetUserHomeModel>& model) { userHomeModel_ = model; }

    // "苍澜石阵", "裂风谷地", "名宿角斗", else "晚霞要塞".
    static std::string modeTitle(std::int64_t mode);
    // Up to three distinct, non-empty position names of a hero, in its order.
    static std::string goodPositionsText(std::int64_t heroType);

    void viewDidLoad() override;
    // UIKit calls this each time the page comes back on screen, while viewDidLoad runs once per
    // loaded view, so whatever is done here must bear repeating.
    void viewWillAppear(bool animated) override;
    void queryDataInGameMode();
    void reloadGameData();
    void shareGains();

    const Ref<OVDataInGameRsp>& dataInGameRsp() const { return dataInGameRsp_; }
    // Not const, unlike the getters around it, so it can't be called through a const reference and
    // shouldn't be taken for a plain read.
    const Ref<RadarChartView>& skillChart();
    const Ref<UILabel>& goodsLabel() const { return goodsLabel_; }
    const Ref<UILabel>& skillLabelDesc() const { return skillLabelDesc_; }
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
    void refreshChartAndPositions();

    // A page whose mode is never set reports 1101, the code OVPersonalNoPlayVC words as 苍澜石阵, and
    // not 0 or an unknown mode.
    std::int64_t gameMode_ = 1101;
    // Shared with whoever set it, not copied: a change made to the model elsewhere is seen here
    // too. Null until setScoreModel is called.
    Ref<OVProfileAndHistoryScoresModel> scoreModel_;
    Ref<OVProfileAndHistoryProfleModel> baseProfileModel_;
    std::int64_t roleUserId_ = 0;
    std::int64_t serverId_ = 0;
    Ref<OVTweetUserHomeModel> userHomeModel_;
    // Starts null, so callers of dataInGameRsp() must test it. That getter returns a reference to
    // this very member, so take a copy of the Ref to keep one reply while another may replace it.
    Ref<OVDataInGameRsp> dataInGameRsp_;
    Ref<OVPersonalGameCardView> cardView_;
    Ref<OVPersonalNormalUseHeroExtendView> heroView_;
    Ref<RadarChartView> skillChart_;
    Ref<UILabel> skillLabelDesc_;
    Ref<UILabel> goodsLabel_;
};
