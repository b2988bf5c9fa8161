#pragma once
// The list page of the amateur match finder: the matches of one city by
// type and state, 20 to a page, with pull-to-refresh and load-more; or, with
// a parent match id, the sub-list of that national match's matches in the
// city (pushed on its own). Pinned matches show as banners. A reply to a
// request made before the last filter change is dropped, so a slow answer
// for the old filter never replaces the rows of the new one.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "list/OVListRefreshControls.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVEsportMatchDetailModel;
class OVPersonalNoneReplyView;
class UITableView;

class OVEsportFoundMatchList : public OVBaseViewController,
                               public UITableViewDataSource,
                               public UITableViewDelegate {
public:
    static constexpr std::int64_t kPageSize = 20;
    static constexpr const char* kNoMatchText =
        "当前城市暂无赛事～你可以切换地区查看其它区域的赛事哦～";

    const std::string& cityId() const { return cityId_; }
    void setCityId(const std::string& cityId) { cityId_ = cityId; }
    std::int64_t type() const { return type_; }
    void setType(std::int64_t type) { type_ = type; }
    std::int64_t statu() const { return statu_; }
    void setStatu(std::int64_t statu) { statu_ = statu; }
    // A non-empty id makes the page a sub-list.
    const std::string& fatherGameId() const { return fatherGameId_; }
    void setFatherGameId(const std::string& id) { fatherGameId_ = id; }
    bool isSubList() const { return !fatherGameId_.empty(); }

    const std::vector<Ref<OVEsportMatchDetailModel>>& matchArray() const { return matchArray_; }
    const Ref<UITableView>& tableView();
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    OVListRefreshControls& refreshControls() { return controls_; }

    void viewDidLoad() override;
    // The finder changed the values: empty the list and refresh.
    void cityOrTypeOrStatuChanged();
    void loadDataIsRefresh(bool refresh);
    void foundMatch(bool refresh);
    void getSubMatch(bool refresh);
    void showMatchs(std::vector<Ref<OVEsportMatchDetailModel>> matchs);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // Sends one page of the current mode.
    void loadPage(bool refresh);
    void pageArrived(bool refresh, std::uint64_t generation, const std::vector<Ref<OVEsportMatchDetailModel>>* page);
    void updateEmptyState();

    std::string cityId_;
    std::int64_t type_ = 0;
    std::int64_t statu_ = 0;
    std::string fatherGameId_;
    std::vector<Ref<OVEsportMatchDetailModel>> matchArray_;
    Ref<UITableView> tableView_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    OVListRefreshControls controls_;
    // Moves on every filter change; replies carry the value they were sent under.
    std::uint64_t generation_ = 0;
};
