#pragma once
// The teams of one university's esports circle: formed or recruiting, in all
// areas or one, ten a page. The signed-in player's own team, when it belongs
// here, leads in "我的战队" and is never listed again below. Students of the
// university can apply, quit and create a team here.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "list/OVListRefreshControls.h"
#include "social/corps/OVCircleCropsCell.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVAreaPickerView;
class OVCircleCropsHeaderView;
class OVEsportClanModel;
class OVPersonalNoneReplyView;
class UIButton;
class UITableView;

class OVGameCircleCorpsVC : public OVBaseViewController,
                            public UITableViewDataSource,
                            public UITableViewDelegate,
                            public OVCircleCropsCellDelegate {
public:
    static constexpr std::int64_t kPageLimit = 10;
    static constexpr CGFloat kCreateBarHeight = 94;
    static constexpr const char* kAllAreas = "全部区服";
    static constexpr const char* kEmptyTip =
        "当前区服还没有校内战队哦，点击下方的创建战队按钮创建属于自己的战队啦~";
    // Each of these reloads the list.
    static const std::vector<const char*>& reloadNotifications();

    std::string universityId;
    bool isMyUniversity = false;
    bool defaultSelectRecruit = false;

    ~OVGameCircleCorpsVC() override;

    std::int64_t status() const { return status_; }
    std::int64_t section() const { return section_; }
    const std::string& selectedArea() const { return selectedArea_; }
    const std::vector<Ref<OVEsportClanModel>>& dataArray() const { return dataArray_; }
    bool isContainSelfTeam() const { return isContainSelfTeam_; }
    // Teams the server sent for the list so far: the next page's offset.
    std::int64_t sentCount() const { return sentCount_; }
    const Ref<UIButton>& areaBtn() const { return areaBtn_; }
    const Ref<UITableView>& tableView();
    const Ref<OVCircleCropsHeaderView>& headerView();
    const Ref<OVAreaPickerView>& areaPickerView();
    const Ref<UIView>& footerView();
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    const OVListRefreshControls& refreshControls() const { return controls_; }

    void viewDidLoad() override;
    // Pull-to-refresh from code: the profile, then the first page.
    void beginingRefresh() { controls_.beginingRefresh(); }

    void requestPersonalInfomationComplete(std::function<void()> complete);
    void refreshCropsOfSection(std::int64_t section, std::int64_t status);
    void loadMoreCropsOfSection(std::int64_t section, std::int64_t status);
    void loadCollegsCrops(bool refresh, std::int64_t section, std::int64_t status, std::int64_t limit,
                          std::int64_t start);
    void tryRequetInfoForMatchInfo();
    void judgeCurrentUserIsHaveTeam();
    bool isCurrentUserHaveClanInThisUniversity() const;
    void createTeam();
    void completeUserInfo();
    void addTableViewFooter();
    void afterRequstBeforeReloadData();
    void zoomIn(const Ref<UIView>& view, float duration, bool wait);
    void zoomOut(const Ref<UIView>& view, float duration, bool wait);

    void circleCropsCellTapForMember(std::int64_t uid) override;
    void circleCropsCellTapForTeam(OVCircleCropsCell& cell) override;
    void circleCropsCellTapForAplayFor(OVCircleCropsCell& cell) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

protected:
    void didInit() override;

private:
    Ref<OVEsportClanModel> teamAt(const NSIndexPath& indexPath) const;
    void showTeamDetail(const std::string& clanId, bool hidesBottomBar);
    void applyForTeam(const Ref<OVEsportClanModel>& team);
    void leaveTeam(const Ref<OVEsportClanModel>& team);
    void selectStatus(std::int64_t status);
    void closeAreaPicker();
    void layoutTable(bool withCreateBar);

    std::int64_t status_ = 0;
    std::int64_t section_ = -1;
    std::string selectedArea_ = kAllAreas;
    std::vector<Ref<OVEsportClanModel>> dataArray_;
    bool isContainSelfTeam_ = false;
    std::int64_t sentCount_ = 0;
    // Every list request counts up; a reply that is not the last one asked
    // belongs to another tab, area or page and is dropped.
    std::uint64_t listAsk_ = 0;
    Ref<UIButton> areaBtn_;
    Ref<UITableView> tableView_;
    Ref<OVCircleCropsHeaderView> headerView_;
    Ref<OVAreaPickerView> areaPickerView_;
    Ref<UIView> footerView_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    OVListRefreshControls controls_;
};
