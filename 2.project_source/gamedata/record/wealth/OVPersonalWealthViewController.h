#pragma once
// "我的资产" of one game role: its three currencies (from the profile the
// records page hands over), and the heroes and skins it owns (two record
// queries whose codes are matched with the game database). Pull to refresh
// sends both queries again; the indicator stops once both have answered, and
// a failed query keeps the list shown before.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gamedata/record/views/OVPersonalNormalUseHeroView.h"
#include "gamedata/record/wealth/OVPersonalHasSkinView.h"
#include "list/OVBaseMoreViewController.h"

class OVHeroModel;
class OVHeroSkinQueryRsp;
class OVMyHeroQueryRsp;
class OVPersonalWealthView;
class OVProfileAndHistoryProfleModel;
class OVSkinOfHeroModel;

class OVPersonalWealthViewController : public OVBaseMoreViewController,
                                       public OVPersonalNormalUseHeroViewDelegate,
                                       public OVPersonalHasSkinViewDelegate {
public:
    static constexpr std::int64_t kNoCount = std::numeric_limits<std::int64_t>::max();
    static constexpr const char* kHeroTipText = "不包含契约英雄";

    void setBaseProfileModel(Ref<OVProfileAndHistoryProfleModel> profile) { baseProfileModel_ = std::move(profile); }
    const Ref<OVProfileAndHistoryProfleModel>& baseProfileModel() const { return baseProfileModel_; }
    void setRoleUserId(std::int64_t roleId) { roleUserId_ = roleId; }
    std::int64_t roleUserId() const { return roleUserId_; }
    void setServerId(std::int64_t areaId) { serverId_ = areaId; }
    std::int64_t serverId() const { return serverId_; }

    const Ref<OVMyHeroQueryRsp>& myheroRsp() const { return myheroRsp_; }
    const Ref<OVHeroSkinQueryRsp>& myskinRsp() const { return myskinRsp_; }
    const std::vector<Ref<OVHeroModel>>& hasHeroDbArray() const { return hasHeroDbArray_; }
    const std::vector<Ref<OVSkinOfHeroModel>>& hasSkinDbArray() const { return hasSkinDbArray_; }
    std::int64_t heroNums() const { return heroNums_; }
    std::int64_t skilNums() const { return skilNums_; }
    // Queries still out of the current refresh.
    int pendingQueries() const { return pending_; }

    const Ref<OVPersonalWealthView>& wealthView();
    const Ref<OVPersonalNormalUseHeroView>& hasHeroCollectionView();
    const Ref<OVPersonalHasSkinView>& hasSkinCollectionView();

    void viewDidLoad() override;
    void loadHasHero();
    void loadHasSkil();
    // A section header: title, count "(n)" unless kNoCount, tip on the right;
    // a tap runs `action` when there is one.
    Ref<UIView> buildSectionWithText(const std::string& text, std::int64_t count, std::function<void()> action,
                                     const std::string& tipText);
    void pushToHasHeroList();
    void pushToHasSkinList();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;

    void personalNormalUseHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroView& view,
                                                     const OVNormalUseHeroItem& item) override;

private:
    void queryFinished();

    Ref<OVProfileAndHistoryProfleModel> baseProfileModel_;
    std::int64_t roleUserId_ = kNoCount;
    std::int64_t serverId_ = 0;
    Ref<OVMyHeroQueryRsp> myheroRsp_;
    Ref<OVHeroSkinQueryRsp> myskinRsp_;
    std::vector<Ref<OVHeroModel>> hasHeroDbArray_;
    std::vector<Ref<OVSkinOfHeroModel>> hasSkinDbArray_;
    std::int64_t heroNums_ = 0;
    std::int64_t skilNums_ = 0;
    int pending_ = 0;
    Ref<OVPersonalWealthView> wealthView_;
    Ref<OVPersonalNormalUseHeroView> hasHeroCollectionView_;
    Ref<OVPersonalHasSkinView> hasSkinCollectionView_;
};
