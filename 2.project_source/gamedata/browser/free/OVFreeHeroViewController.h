#pragma once
// The free heroes of the week: a grid of the heroes free for everyone and of
// the VIP heroes with their bands, read from the maker's free-hero script
// (cached between launches), over the news of the free-hero channel.
#include <optional>
#include <string>
#include <vector>

#include "gamedata/browser/free/OVFreeHeroCell.h"
#include "gamedata/browser/free/OVFreeHeroLists.h"
#include "list/OVBaseMoreViewController.h"
#include "news/OVInfoChannelPage.h"
#include "news/OVInfoFeedPager.h"

class OVHeroModel;
class OVInformationRsp;

class OVFreeHeroViewController : public OVBaseMoreViewController,
                                 public OVFreeHeroCellDelegate,
                                 public OVInfoChannelPage {
public:
    OVFreeHeroViewController();

    // The lists and their heroes, as shown.
    struct Week {
        OVFreeHeroLists names;
        std::vector<Ref<OVHeroModel>> dbheroZmOld, dbheroZmNew, dbheroZmVipOld, dbheroZmVipNew;
    };

    const std::string& informationCode() const { return informationCode_; }
    void setInformationCode(const std::string& code) override { informationCode_ = code; }
    void controllerViewScrollToShow() override;
    void controllerViewForceUpdate() override;

    void viewDidLoad() override;
    void LoadFreehero();
    void loadFreeHeroCache();
    void loadInfomation(bool refresh);
    void loadCacheInfo();
    const Week& week() const { return week_; }
    // Whether the shown lists come from the script (not from the cache).
    bool showsScriptLists() const { return scriptListsArrived_; }
    // The heroes of the grid, everyone's first, for the day's lists, and the
    // band of each VIP tile by its position.
    struct Grid {
        std::vector<Ref<OVHeroModel>> heroes;
        std::vector<std::pair<std::size_t, std::size_t>> bands;  // tile, band
    };
    Grid gridForToday() const;

    void freeHeroCellDidSelectHeroModel(OVFreeHeroCell& cell, const Ref<OVHeroModel>& hero) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                           const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    static Week resolve(OVFreeHeroLists names);
    void showWeek(Week week, bool fromScript);
    void updateFooter(bool more);

    std::string informationCode_;
    Ref<OVInformationRsp> infomationRsp_;
    Week week_;
    bool scriptListsArrived_ = false;
    OVInfoFeedPager pager_;
};
