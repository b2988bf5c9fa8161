#pragma once
// "游戏战绩": one player's game records, per game role. The opener hands over
// the player's roles, home model and whether the player is someone else.
// Top to bottom: the picker row (one entry per role whose area the table
// knows; a second role in one area reads "<area> (2)"), the game card, five
// mode rows and "最近战绩". Answers are kept per entry for the page's life;
// a failed or refused load keeps what was kept before. Loads never overlap:
// the picker is ignored while one runs.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/record/card/OVPersonalGameCardView.h"
#include "gamedata/record/views/OVGameServerTableView.h"
#include "list/OVBaseMoreViewController.h"

class OVPersonalServerPickerView;
class OVProfileAndHistoryModel;
class OVProfileAndHistoryRsp;
class OVTweetUserHomeModel;
class RoleInfoModel;

class OVNormalGainsVC : public OVBaseMoreViewController,
                        public OVGameServerTableViewDelegate,
                        public OVPersonalGameCardViewDelegate {
public:
    static constexpr std::int64_t kModeCodes[5] = {1101, 1102, 1106, 1107, 1116};
    static constexpr std::int64_t kDefaultRatings[5] = {1200, 1200, 2200, 1200, 0};
    static constexpr const char* kNoDataTip = "暂无个人信息";
    static constexpr const char* kFailedTip = "加载信息失败,点击重新加载";

    // One pickable role: the dropdown's text, the area and the role there.
    struct RoleEntry {
        std::string name;
        std::int64_t areaId = 0;
        std::optional<std::int64_t> roleId;
    };

    OVNormalGainsVC();
    ~OVNormalGainsVC() override;

    bool isOther() const { return isOther_; }
    void setIsOther(bool isOther) { isOther_ = isOther; }
    const std::vector<Ref<RoleInfoModel>>& roleInfos() const { return roleInfos_; }
    void setRoleInfos(std::vector<Ref<RoleInfoModel>> roles);
    const Ref<OVTweetUserHomeModel>& userHomeModel() const { return userHomeModel_; }
    void setUserHomeModel(const Ref<OVTweetUserHomeModel>& model) { userHomeModel_ = model; }

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;

    void setDefaultServerPickerId();
    // The first role of the area, if any.
    std::optional<std::int64_t> roleIdatAredId(std::int64_t areaId) const;
    // The dropdown's texts, one per role whose area the table knows.
    std::vector<std::string> userHasServerNames() const;
    void loadProfileAndHistory();
    void reloadProfileAndHistory();
    void serverPickerTap();
    void shareGains();

    std::int64_t serverPickerId() const { return current_.areaId; }
    const RoleEntry& currentEntry() const { return current_; }
    const std::string& gameInfoTipText() const { return gameInfoTipText_; }
    const Ref<OVProfileAndHistoryModel>& profileAndHistoryModel() const { return profileAndHistoryModel_; }
    // The kept answer of an entry, or null.
    Ref<OVProfileAndHistoryRsp> keptAnswer(const std::string& entryName) const;
    const Ref<OVPersonalServerPickerView>& serverPickerView() const { return serverPickerView_; }
    // Made on first use, with the page as its delegate.
    const Ref<OVPersonalGameCardView>& personalGameCardView();

    void gameServerViewDidselectServer(OVGameServerTableView& view, const std::string& name) override;
    void personalGameCardViewClickWealth(OVPersonalGameCardView& card) override;
    void personalGameCardViewTipViewTap(OVPersonalGameCardView& card) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void createHadLoginView();
    void createNoLoginView();
    std::vector<RoleEntry> roleEntries() const;
    void finishLoad(const std::string& entryName, const Ref<OVProfileAndHistoryRsp>& answer, bool failed);
    void openMode(std::size_t row);
    Ref<UITableViewCell> holderCell(UITableView& tableView, const NSIndexPath& indexPath, const Ref<UIView>& content);

    bool isOther_ = false;
    std::vector<Ref<RoleInfoModel>> roleInfos_;
    Ref<OVTweetUserHomeModel> userHomeModel_;
    RoleEntry current_;
    std::string gameInfoTipText_;
    std::map<std::string, Ref<OVProfileAndHistoryRsp>> personalProfileAndHistory_;
    Ref<OVProfileAndHistoryModel> profileAndHistoryModel_;
    Ref<OVPersonalServerPickerView> serverPickerView_;
    Ref<OVPersonalGameCardView> personalGameCardView_;
};
