#pragma once
// One news channel as a cached, paged list: the cached reply at once, a
// refresh of the first 12 items when the channel is opened and its cache is
// stale (the recommend channel refreshes at load), 12 more per pull-up while
// the server's "hits" promise more, read marks on opened items. The
// recommend channel adds an advertising carousel above the items.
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
#include "uikit/CarouselViewDelegate.h"

class CarouselView;
class OVInformationModel;
class OVInformationRsp;

class OVInfoViewController : public OVBaseMoreViewController,
                             public CarouselViewDelegate,
                             public OVInfoChannelPage {
public:
    static constexpr std::int64_t kInfoPageSize = 12;
    static constexpr std::int64_t kAdsPageSize = 100;
    static constexpr const char* kNewsChannel = "20193";
    static constexpr const char* kDataType = "json";
    static constexpr const char* kAdsCellIdentifier = "adsCell";
    static constexpr const char* kAdsPlaceholderImage = "info_ads_default";

    const std::string& informationCode() const { return informationCode_; }
    // Before the view loads.
    void setInformationCode(const std::string& code) override { informationCode_ = code; }
    const Ref<OVInformationRsp>& infomationRsp() const { return infomationRsp_; }
    const std::vector<Ref<OVInformationModel>>& adsArray() const { return adsArray_; }
    const std::vector<std::string>& arraylinks() const { return arraylinks_; }
    const Ref<CarouselView>& topAdsScrollView() const { return topAdsScrollView_; }
    // The items shown, in order.
    std::vector<Ref<OVInformationModel>> items();
    // The page number the next load-more asks for.
    std::int64_t nextPageNo() const { return nextPageNo_; }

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

protected:
    void buildBaseView();
    void initTopicScrollView();
    void loadCacheInfo();
    void viewDidFresh();
    void infoRefresh();
    void loadInfomation(bool refresh);
    void loadAds();
    void loadTopCycleWithCode(const std::string& adCode);
    NSInteger getTableNumberOfRowsInSection0() const;
    double getTableSection0HeightForAtIndexPath(const NSIndexPath& indexPath) const;
    Ref<UITableViewCell> getSection0TableView(UITableView& tableView, const NSIndexPath& indexPath);
    // Opens an item as an article, or as an advertisement page.
    void openItem(const Ref<OVInformationModel>& item, bool asAdvertisement);

private:
    bool isRecommend() const;
    void takeAds(const Ref<OVInformationRsp>& reply);
    void updateFooter(bool pageAddedItems);

    std::string informationCode_;
    Ref<OVInformationRsp> infomationRsp_;
    std::vector<Ref<OVInformationModel>> adsArray_;
    std::vector<std::string> arraylinks_;
    Ref<UIView> scrollBackView_;
    Ref<CarouselView> topAdsScrollView_;
    std::int64_t nextPageNo_ = 1;
};
