#pragma once
// One news channel as a cached, paged list: the cached reply at once, a
// refresh of the first 12 items when the channel is opened and its cache is
// stale (the recommend channel refreshes at load), 12 more per pull-up while
// the server's "hits" promise more, read marks on opened items. The
// recommend channel adds an advertising carousel above the items; the match
// channel shows the match entrance (the same advertisements under the "赛 况"
// and "赛 程" buttons) there.
//
// Paging never loses or doubles items: load-more asks for the page after the
// last one loaded (not one computed from the item count, which asks a short
// page again), skips items already shown, and a page that adds nothing ends
// load-more.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "news/OVInfoChannelPage.h"
#include "news/OVInfoFeedPager.h"
#include "news/OVInfoMatchCellDelegate.h"
#include "uikit/CarouselViewDelegate.h"

class CarouselView;
class OVMatchAppMenuItemModel;
class OVInformationModel;
class OVInformationRsp;

class OVInfoViewController : public OVBaseMoreViewController,
                             public CarouselViewDelegate,
                             public OVInfoChannelPage,
                             public OVInfoMatchCellDelegate {
public:
    static constexpr std::int64_t kInfoPageSize = OVInfoFeedPager::kPageSize;
    static constexpr const char* kAdsCellIdentifier = "adsCell";
    static constexpr const char* kAdsPlaceholderImage = "info_ads_default";

    const std::string& informationCode() const { return informationCode_; }
    // Before the view loads.
    void setInformationCode(const std::string& code) override { informationCode_ = code; }
    const Ref<OVInformationRsp>& infomationRsp() const { return infomationRsp_; }
    const std::vector<Ref<OVInformationModel>>& adsArray() const { return adsArray_; }
    const std::vector<std::string>& arraylinks() const { return arraylinks_; }
    const Ref<CarouselView>& topAdsScrollView() const { return topAdsScrollView_; }
    const std::vector<Ref<OVMatchAppMenuItemModel>>& menuItemArray() const { return menuItemArray_; }
    // The items shown, in order.
    std::vector<Ref<OVInformationModel>> items();
    // The page number the next load-more asks for.
    std::int64_t nextPageNo() const { return pager_.nextPageNo(); }

    // The tab container's hooks: refresh a stale channel when it is shown;
    // refresh on a repeated title tap.
    void controllerViewScrollToShow() override;
    void controllerViewForceUpdate() override;

    void viewDidLoad() override;
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void cycleScrollViewDidSelectItemAtIndex(CarouselView& carousel, NSInteger index) override;
    // The match entrance: "赛 况" opens the match overview, "赛 程" the league
    // list (through the router), a picture its advertisement.
    void infoMatchCellDidTapOutsItemAtIndex(OVInfoMatchCell& cell, NSInteger index) override;
    void infoMatchCellDidTapScheItemAtIndex(OVInfoMatchCell& cell, NSInteger index) override;
    void infoMatchCellDidSelectItemAtIndex(OVInfoMatchCell& cell, NSInteger index) override;

protected:
    void buildBaseView();
    void initTopicScrollView();
    void loadCacheInfo();
    void viewDidFresh();
    void infoRefresh();
    void loadInfomation(bool refresh);
    void loadAds();
    void loadTopCycleWithCode(const std::string& adCode);
    void loadMatchEntrance();
    // Opens an app menu entry's link.
    void openMenuEntry(const Ref<OVMatchAppMenuItemModel>& entry);
    NSInteger getTableNumberOfRowsInSection0() const;
    double getTableSection0HeightForAtIndexPath(const NSIndexPath& indexPath) const;
    Ref<UITableViewCell> getSection0TableView(UITableView& tableView, const NSIndexPath& indexPath);
    Ref<UITableViewCell> menuRow(UITableView& tableView, NSInteger row);
    Ref<UITableViewCell> matchEntranceRow(UITableView& tableView);
    // Opens an item as an article, or as an advertisement page.
    void openItem(const Ref<OVInformationModel>& item, bool asAdvertisement);

private:
    bool isRecommend() const;
    bool isMatch() const;
    // The channels that show advertisements above their items.
    bool showsAds() const { return isRecommend() || isMatch(); }
    void openAdAtIndex(NSInteger index);
    void updateFooter(bool more);

    std::string informationCode_;
    Ref<OVInformationRsp> infomationRsp_;
    std::vector<Ref<OVInformationModel>> adsArray_;
    std::vector<std::string> arraylinks_;
    std::vector<Ref<OVMatchAppMenuItemModel>> menuItemArray_;
    Ref<UIView> scrollBackView_;
    Ref<CarouselView> topAdsScrollView_;
    OVInfoFeedPager pager_;
};
