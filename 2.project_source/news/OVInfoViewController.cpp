#include "news/OVInfoViewController.h"

#include <charconv>
#include <unordered_set>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/news/OVDBNewsService.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoApiClient.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoContentCell.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationRsp.h"
#include "uikit/CarouselView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVInfoViewController);

namespace {

// "hits" is numeric text (or a number written as text); anything else is 0.
std::int64_t infoListHitsOf(const Ref<OVInformationRsp>& reply) {
    if (!reply) return 0;
    const std::string& text = reply->hits;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && value > 0 ? value : 0;
}

Ref<OVInformationRsp> infoListReplyFromCache(const Value& cached) {
    if (!cached.is_object()) return nullptr;
    return ModelMapper::modelOfClass<OVInformationRsp>(cached);
}

}  // namespace

std::vector<Ref<OVInformationModel>> OVInfoViewController::items() {
    std::vector<Ref<OVInformationModel>> out;
    for (const auto& row : dataArray()) {
        if (auto item = as<OVInformationModel>(row)) out.push_back(item);
    }
    return out;
}

bool OVInfoViewController::isRecommend() const { return OVInfoConstant::isRecommendCode(informationCode_); }

void OVInfoViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    buildBaseView();
    Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->infoRefresh();
    });
    removeFooterView();
    loadCacheInfo();
    viewDidFresh();
}

void OVInfoViewController::buildBaseView() {
    if (isRecommend()) initTopicScrollView();
}

void OVInfoViewController::initTopicScrollView() {
    UIImageView_WebCache::installCarouselImageLoader();
    const double width = view()->bounds().width();
    scrollBackView_ = New<UIView>(CGRect{0, 0, width, width * 9 / 16});
    topAdsScrollView_ = New<CarouselView>(scrollBackView_->bounds());
    topAdsScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    topAdsScrollView_->setDelegate(Weak<CarouselViewDelegate>(selfRef<OVInfoViewController>()));
    topAdsScrollView_->setPageControlAlignment(CarouselPageControlAlignment::Right);
    topAdsScrollView_->setPageControlStyle(CarouselPageControlStyle::Animated);
    topAdsScrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    topAdsScrollView_->setPlaceholderImage(UIImage_Orvyn::ovImageNamed(kAdsPlaceholderImage));
    scrollBackView_->addSubview(topAdsScrollView_);
}

void OVInfoViewController::viewDidFresh() {
    if (isRecommend()) beginingRefresh();
}

void OVInfoViewController::controllerViewScrollToShow() {
    if (!Reachability::shared()->isReachable()) return;
    if (OVInfoCacheUtil::sharedInstance()->shouldUpdateForInfoCode(informationCode_)) beginingRefresh();
}

void OVInfoViewController::controllerViewForceUpdate() { beginingRefresh(); }

void OVInfoViewController::infoRefresh() {
    if (isRecommend()) loadAds();
    loadInfomation(true);
}

void OVInfoViewController::updateFooter(bool pageAddedItems) {
    const auto count = static_cast<std::int64_t>(dataArray().size());
    if (pageAddedItems && count < infoListHitsOf(infomationRsp_)) {
        Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
        addFooterRefreshBlock([weak] {
            if (auto self = weak.lock()) self->loadInfomation(false);
        });
    } else {
        removeFooterView();
    }
}

void OVInfoViewController::loadInfomation(bool refresh) {
    if (informationCode_.empty()) {
        afterRequstBeforeReloadData();
        return;
    }
    const std::int64_t pageNo = refresh ? 1 : nextPageNo_;
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        afterRequstBeforeReloadData();
        return;
    }
    Value param = OVInfoApiClient::infomationsParamWithChannel(kNewsChannel, informationCode_, kDataType,
                                                               kInfoPageSize, pageNo);
    Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
    const std::string code = informationCode_;
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [weak, refresh, pageNo, code](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            if (!reply) return;
            self->infomationRsp_ = reply;
            bool added = false;
            if (refresh) {
                std::vector<Ref<NSObject>> rows(reply->indexdata.begin(), reply->indexdata.end());
                added = !rows.empty();
                self->setDataArray(std::move(rows));
                self->nextPageNo_ = 2;
                OVInfoCacheUtil::sharedInstance()->saveInfoData(ModelMapper::JSONDictionaryFromModel(*reply), code);
            } else {
                std::unordered_set<std::string> shown;
                for (const auto& item : self->items()) {
                    if (!item->newsid.empty()) shown.insert(item->newsid);
                }
                for (const auto& item : reply->indexdata) {
                    if (!item) continue;
                    if (!item->newsid.empty() && !shown.insert(item->newsid).second) continue;
                    self->dataArray().push_back(item);
                    added = true;
                }
                self->nextPageNo_ = pageNo + 1;
            }
            self->updateFooter(added);
            if (auto table = self->tableView()) table->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

void OVInfoViewController::loadAds() { loadTopCycleWithCode(OVInfoConstant::sharedInstance()->adsCode()); }

void OVInfoViewController::takeAds(const Ref<OVInformationRsp>& reply) {
    adsArray_.clear();
    arraylinks_.clear();
    for (const auto& ad : reply->indexdata) {
        if (!ad) continue;
        // One link per ad keeps the two lists aligned; a missing picture shows the placeholder.
        adsArray_.push_back(ad);
        arraylinks_.push_back(ad->newspic);
    }
}

void OVInfoViewController::loadTopCycleWithCode(const std::string& adCode) {
    Value param = OVInfoApiClient::infomationsParamWithChannel(kNewsChannel, adCode, kDataType, kAdsPageSize, 1);
    Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [weak, adCode](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            auto self = weak.lock();
            if (!self || !reply) return;
            if (!reply->indexdata.empty()) {
                self->takeAds(reply);
                if (auto table = self->tableView()) table->reloadData();
            }
            OVInfoCacheUtil::sharedInstance()->saveInfoData(ModelMapper::JSONDictionaryFromModel(*reply), adCode);
        },
        {});
}

void OVInfoViewController::loadCacheInfo() {
    auto cache = OVInfoCacheUtil::sharedInstance();
    // A missing or unreadable entry leaves the list as it is.
    auto reply = infoListReplyFromCache(cache->getInfoDataWithCode(informationCode_));
    if (!reply) return;
    infomationRsp_ = reply;
    std::vector<Ref<NSObject>> rows;
    for (const auto& item : reply->indexdata) {
        if (item) rows.push_back(item);
    }
    const bool any = !rows.empty();
    if (any) {
        setDataArray(std::move(rows));
        nextPageNo_ = 2;
    }
    updateFooter(any);
    if (isRecommend()) {
        auto ads = infoListReplyFromCache(cache->getInfoDataWithCode(OVInfoConstant::sharedInstance()->adsCode()));
        if (ads && !ads->indexdata.empty()) {
            takeAds(ads);
            topAdsScrollView_->setImageURLStrings(arraylinks_);
            topAdsScrollView_->setAutoScroll(arraylinks_.size() > 1);
        }
    }
    if (auto table = tableView()) table->reloadData();
}

// ---- table ----

NSInteger OVInfoViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger OVInfoViewController::getTableNumberOfRowsInSection0() const { return isRecommend() ? 1 : 0; }

NSInteger OVInfoViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 0) return getTableNumberOfRowsInSection0();
    return static_cast<NSInteger>(dataArray().size());
}

double OVInfoViewController::getTableSection0HeightForAtIndexPath(const NSIndexPath&) const {
    return UIScreen::mainScreen()->bounds().width() * 9 / 16;
}

Ref<UITableViewCell> OVInfoViewController::getSection0TableView(UITableView& tableView, const NSIndexPath&) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAdsCellIdentifier);
    if (!cell) {
        cell = New<UITableViewCell>(UITableViewCellStyle::Default, kAdsCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        if (scrollBackView_) cell->contentView()->addSubview(scrollBackView_);
    }
    if (topAdsScrollView_) {
        if (topAdsScrollView_->imageURLStrings() != arraylinks_) topAdsScrollView_->setImageURLStrings(arraylinks_);
        topAdsScrollView_->setAutoScroll(arraylinks_.size() > 1);
    }
    return cell;
}

Ref<UITableViewCell> OVInfoViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                         const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) return getSection0TableView(tableView, indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto item = row < dataArray().size() ? as<OVInformationModel>(dataArray()[row]) : nullptr;
    auto cell = OVInfoContentCell::genInfoCellItemWithData(item, tableView);
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    cell->setInformationModel(item, isRecommend());
    return cell;
}

std::optional<CGFloat> OVInfoViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                             const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) return getTableSection0HeightForAtIndexPath(indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto item = row < dataArray().size() ? as<OVInformationModel>(dataArray()[row]) : nullptr;
    return isRecommend() ? OVInfoContentCell::getRecommandInfoContentHeightWithData(item)
                         : OVInfoContentCell::getInfoContentHeightWithData(item);
}

void OVInfoViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() != 1) return;
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= dataArray().size()) return;
    auto item = as<OVInformationModel>(dataArray()[row]);
    if (!item) return;
    if (OVInfoConstant::isTestCode(informationCode_)) {
        openItem(item, true);
        return;
    }
    auto read = New<OVDbNewsModel>();
    read->newsid = item->newsid;
    read->newslead = item->newslead;
    read->newstitle = item->newstitle;
    read->newsurl = item->newsurl;
    // While a load runs the row may soon hold another item: the reload then shows the mark.
    if (OVDBNewsService::saveOrUpdateNews(read) && !isRefreshing() && !isLoadMore()) {
        tableView.reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimation::Automatic);
    }
    openItem(item, false);
}

void OVInfoViewController::cycleScrollViewDidSelectItemAtIndex(CarouselView&, NSInteger index) {
    OVBaseViewController::eventInfoRecommandCarousel();
    if (index < 0 || static_cast<std::size_t>(index) >= adsArray_.size()) return;
    openItem(adsArray_[static_cast<std::size_t>(index)], true);
}

void OVInfoViewController::openItem(const Ref<OVInformationModel>& item, bool asAdvertisement) {
    auto navigation = navigationController();
    if (!navigation) return;
    // The advertisement page is created by name; until it exists the article page shows the item.
    Ref<OVInfoWebBrowserViewController> page;
    if (asAdvertisement) page = ClassRegistry::createAs<OVInfoWebBrowserViewController>("OVInfoAdsWebBrowserVC");
    if (!page) page = New<OVInfoWebBrowserViewController>();
    page->setHidesBottomBarWhenPushed(true);
    page->setInformationModel(item);
    navigation->pushViewController(page, true);
}
