/*
 * Drives the table of one news channel. Section 0 holds what stands above the feed: a carousel and
 * menu tiles for the recommend channel, an entrance cell for the match channel, no rows otherwise.
 * Section 1 shows dataArray(). viewDidLoad first shows the cached reply; network replies then pass
 * through pager_ into dataArray() and reload the table. Advertisements arrive separately in
 * adsArray_ and arraylinks_, which must stay index for index alike, and menu entries in
 * menuItemArray_. Callbacks hold the controller weakly, so a reply that outlives it is dropped.
 */
#include "news/OVInfoViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/news/OVDBNewsService.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVMatchAppMenuItemRspModel.h"
#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "core/Value.h"
#include "router/OVAppInnerJumpHelper.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoAdsWebBrowserVC.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoContentCell.h"
#include "news/OVInfoMatchCell.h"
#include "news/OVInfoMatchMenuCell.h"
#include "news/OVInfoMatchVC.h"
#include "news/OVInfoFeedPager.h"
#include "news/OVInfoRichTextBrowserViewController.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationRsp.h"
#include "uikit/CarouselView.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "web/OVWebViewController.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVInfoViewController);


// Rows of another type are left out, so an index into this copy matches a table row only while
// dataArray() holds nothing but OVInformationModel objects. Table code must index dataArray()
// itself.
std::vector<Ref<OVInformationModel>> OVInfoViewController::items() {
    std::vector<Ref<OVInformationModel>> out;
    for (const auto& row : dataArray()) {
        if (auto item = as<OVInformationModel>(row)) out.push_back(item);
    }
    return out;
}

bool OVInfoViewController::isRecommend() const { return OVInfoConstant::isRecommendCode(informationCode_); }

bool OVInfoViewController::isMatch() const { return OVInfoConstant::isMatchCode(informationCode_); }

// The order matters. The base view comes first so that cached advertisements find their carousel,
// and the header block is registered before viewDidFresh starts a refresh. The footer is removed
// before the cache is read, because loadCacheInfo may install one that a later removal would take
// away again.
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

// Decided once, from the channel code at load time. A code set later would change what
// isRecommend() answers without creating the carousel.
void OVInfoViewController::buildBaseView() {
    if (isRecommend()) initTopicScrollView();
}

// Builds the carousel inside a plain backing view at 16:9, so a view 320 wide gets a height of
// 180. The backing view is not attached here: getSection0TableView places it in the cell of row 0,
// whose height uses the same ratio. The delegate is weak because the controller owns the carousel
// and a strong link back would keep both alive.
void OVInfoViewController::initTopicScrollView() {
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
    // Other channels load only their cache here and wait for controllerViewScrollToShow or
    // controllerViewForceUpdate to ask for fresh items.
    if (!isRecommend()) return;
    beginingRefresh();
    loadMatchEntrance();
}

// Fetches the menu tiles shown under the carousel. With an empty failure handler and the early
// return on an error reply, a failed request leaves the tiles already shown in place.
void OVInfoViewController::loadMatchEntrance() {
    Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
    OVMatchApiClient::queryHomeNavigationMenuSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            auto reply = as<OVMatchAppMenuItemRspModel>(object);
            if (!self || !reply || reply->esport_error != 0) return;
            self->menuItemArray_.clear();
            for (const auto& entry : reply->appMenuItems) {
                // Null entries are dropped here, which lets menuRow read an entry's fields without
                // testing the entry again.
                if (entry) self->menuItemArray_.push_back(entry);
            }
            // The row count of section 0 is computed from menuItemArray_, so the table has to be
            // reloaded whenever that array changes.
            if (auto table = self->tableView()) table->reloadData();
        },
        {});
}

void OVInfoViewController::openMenuEntry(const Ref<OVMatchAppMenuItemModel>& entry) {
    auto navigation = navigationController();
    if (!navigation || !entry || entry->url.empty()) return;
    // The router's screens first; web links open in the app's browser.
    if (OVAppInnerJumpHelper::jumpUrlString(entry->url, navigation)) return;
    if (entry->url.rfind("http://", 0) != 0 && entry->url.rfind("https://", 0) != 0) {
        Log::warning("news", "a menu entry link the router does not know and that is no web page is not opened");
        return;
    }
    auto page = New<OVWebViewController>(entry->url);
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

// Offline the stale check is skipped and the shown items stay as they are.
// controllerViewForceUpdate makes neither test and starts a refresh in any case.
void OVInfoViewController::controllerViewScrollToShow() {
    if (!Reachability::shared()->isReachable()) return;
    if (OVInfoCacheUtil::sharedInstance()->shouldUpdateForInfoCode(informationCode_)) beginingRefresh();
}

void OVInfoViewController::controllerViewForceUpdate() { beginingRefresh(); }

// The advertisements and the items are two independent requests that may finish in either order.
// Each reloads the table by itself, so neither waits for the other.
void OVInfoViewController::infoRefresh() {
    // Without network nothing is asked; the list's own refresh says so.
    if (showsAds() && Reachability::shared()->isReachable()) loadAds();
    loadInfomation(true);
}

// The footer is what triggers load-more, so the pager's answer decides whether another page can be
// asked for at all. Call it after each reply that the pager has applied.
void OVInfoViewController::updateFooter(bool more) {
    if (more) {
        Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
        addFooterRefreshBlock([weak] {
            if (auto self = weak.lock()) self->loadInfomation(false);
        });
    } else {
        removeFooterView();
    }
}

// Loads the first page (refresh) or the next one. Each exit on which the controller still exists
// runs afterRequstBeforeReloadData, including the early returns, the empty reply and the failure;
// a new exit has to do the same or the base class is not told that the request is over.
void OVInfoViewController::loadInfomation(bool refresh) {
    if (informationCode_.empty()) {
        afterRequstBeforeReloadData();
        return;
    }
    // The page number is fixed before the request and handed back to applyReply with the answer,
    // so the reply is merged as the page that was asked for and not as whatever pager_ would give
    // at that later time.
    const std::int64_t pageNo = pager_.pageNoFor(refresh);
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        afterRequstBeforeReloadData();
        return;
    }
    Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
    // A copy, captured by the reply handler, so that the reply is cached under the code it was
    // requested for even if informationCode_ changes in between.
    const std::string code = informationCode_;
    OVInfoFeedPager::fetchPage(
        code, pageNo,
        [weak, refresh, pageNo, code](const Ref<OVInformationRsp>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            if (!reply) return;
            self->infomationRsp_ = reply;
            // Changes dataArray(), which the row callbacks read, and tells whether more pages may
            // follow. It must run before the footer update and the reload below.
            const bool more = self->pager_.applyReply(self->dataArray(), *reply, refresh, pageNo);
            // Only a refresh is cached. A load-more reply saved under the same code would stand
            // where loadCacheInfo expects the start of the list.
            if (refresh) {
                OVInfoCacheUtil::sharedInstance()->saveInfoData(ModelMapper::JSONDictionaryFromModel(*reply), code);
            }
            self->updateFooter(more);
            if (auto table = self->tableView()) table->reloadData();
        },
        [weak] {
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

void OVInfoViewController::loadAds() { loadTopCycleWithCode(OVInfoConstant::sharedInstance()->adsCode()); }

// No failure handler is passed, so the previous advertisements stay when the request fails. The
// new links reach the carousel through the reload: the cell of row 0 compares them with the ones
// it shows.
void OVInfoViewController::loadTopCycleWithCode(const std::string& adCode) {
    Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
    OVInfoFeedPager::fetchAds(adCode, [weak](const Ref<OVInformationRsp>& reply) {
        auto self = weak.lock();
        if (!self) return;
        OVInfoFeedPager::takeAds(*reply, &self->adsArray_, &self->arraylinks_);
        if (auto table = self->tableView()) table->reloadData();
    });
}

// Fills the list from the last saved refresh, without the network. The pager gets the cached reply
// too, so paging and the footer continue from it. The advertisements have their own cache entry,
// looked up only when the channel's own entry could be read.
void OVInfoViewController::loadCacheInfo() {
    auto cache = OVInfoCacheUtil::sharedInstance();
    // A missing or unreadable entry leaves the list as it is.
    auto reply = OVInfoFeedPager::replyFromCache(cache->getInfoDataWithCode(informationCode_));
    if (!reply) return;
    infomationRsp_ = reply;
    updateFooter(pager_.applyCache(dataArray(), *reply));
    if (showsAds()) {
        auto ads = OVInfoFeedPager::replyFromCache(cache->getInfoDataWithCode(OVInfoConstant::sharedInstance()->adsCode()));
        if (ads && !ads->indexdata.empty()) {
            OVInfoFeedPager::takeAds(*ads, &adsArray_, &arraylinks_);
            // Only the recommend channel has this carousel. In the match channel the links wait in
            // arraylinks_ until matchEntranceRow hands them to its cell.
            if (topAdsScrollView_) {
                topAdsScrollView_->setImageURLStrings(arraylinks_);
                topAdsScrollView_->setAutoScroll(arraylinks_.size() > 1);
            }
        }
    }
    if (auto table = tableView()) table->reloadData();
}

// ---- table ----

NSInteger OVInfoViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

// The recommend channel has the carousel row plus one row for every two menu entries, rounded up:
// five entries give 1 + (5 + 1) / 2 = 4 rows, none gives 1. menuRow and the height method rely on
// this layout.
NSInteger OVInfoViewController::getTableNumberOfRowsInSection0() const {
    if (isMatch()) return 1;
    if (!isRecommend()) return 0;
    return 1 + static_cast<NSInteger>((menuItemArray_.size() + 1) / 2);
}

NSInteger OVInfoViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 0) return getTableNumberOfRowsInSection0();
    return static_cast<NSInteger>(dataArray().size());
}

// Row 0 is the 16:9 picture row in both channels that have a section 0. Below it, row r starts at
// entry 2r - 2: with five entries row 3 starts at entry 4 and has no right neighbour, so nullptr
// is passed for it. A row beyond the entries gets height 0 and does not index the array.
double OVInfoViewController::getTableSection0HeightForAtIndexPath(const NSIndexPath& indexPath) const {
    if (indexPath.row() == 0) return UIScreen::mainScreen()->bounds().width() * 9 / 16;
    const auto left = static_cast<std::size_t>(2 * indexPath.row() - 2);
    if (left >= menuItemArray_.size()) return 0;
    return OVInfoMatchMenuCell::cellHeightWithLeft(menuItemArray_[left],
                                                   left + 1 < menuItemArray_.size() ? menuItemArray_[left + 1] : nullptr);
}

Ref<UITableViewCell> OVInfoViewController::getSection0TableView(UITableView& tableView, const NSIndexPath& indexPath) {
    if (isMatch()) return matchEntranceRow(tableView);
    if (indexPath.row() > 0) return menuRow(tableView, indexPath.row());
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAdsCellIdentifier);
    if (!cell) {
        cell = New<UITableViewCell>(UITableViewCellStyle::Default, kAdsCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        // There is one backing view for the controller's life, so it is attached only when the
        // cell is created; a reused cell still contains it.
        if (scrollBackView_) cell->contentView()->addSubview(scrollBackView_);
    }
    if (topAdsScrollView_) {
        // The links are set only when they differ, so a reload caused by new items or menu entries
        // does not hand the carousel the same pictures again. Scrolling by itself needs at least
        // two pictures.
        if (topAdsScrollView_->imageURLStrings() != arraylinks_) topAdsScrollView_->setImageURLStrings(arraylinks_);
        topAdsScrollView_->setAutoScroll(arraylinks_.size() > 1);
    }
    return cell;
}

// The match channel's only row in section 0. The delegate is set on reused cells as well as new
// ones, so the cell's taps come back to this controller through the infoMatchCell methods.
Ref<UITableViewCell> OVInfoViewController::matchEntranceRow(UITableView& tableView) {
    auto cell = std::dynamic_pointer_cast<OVInfoMatchCell>(
        tableView.dequeueReusableCellWithIdentifier(OVInfoMatchCell::kMatchCellIdentifier));
    if (!cell) cell = New<OVInfoMatchCell>();
    cell->setDelegate(Weak<OVInfoMatchCellDelegate>(selfRef<OVInfoViewController>()));
    auto carousel = cell->topAdsScrollView();
    if (carousel->imageURLStrings() != arraylinks_) carousel->setImageURLStrings(arraylinks_);
    return cell;
}

// Shows two menu entries side by side: row 1 holds entries 0 and 1, row 2 holds entries 2 and 3.
// The row must be at least 1, since row 0 belongs to the carousel and would make the index
// negative before the cast.
Ref<UITableViewCell> OVInfoViewController::menuRow(UITableView& tableView, NSInteger row) {
    auto cell = std::dynamic_pointer_cast<OVInfoMatchMenuCell>(
        tableView.dequeueReusableCellWithIdentifier(OVInfoMatchMenuCell::cellReuseIdentifier()));
    if (!cell) cell = New<OVInfoMatchMenuCell>(UITableViewCellStyle::Default, OVInfoMatchMenuCell::cellReuseIdentifier());
    const auto left = static_cast<std::size_t>(2 * row - 2);
    Weak<OVInfoViewController> weak = weakSelf<OVInfoViewController>();
    // Captures by reference because it runs only within this method. The click handler below
    // outlives the call and therefore captures by value.
    auto fill = [&](std::size_t index, const Ref<UIImageView>& tile, bool isLeft) {
        // An odd last tile leaves the right one empty: hidden, so nothing
        // unnamed takes taps.
        tile->setHidden(index >= menuItemArray_.size());
        if (index >= menuItemArray_.size()) return;
        auto entry = menuItemArray_[index];
        UIImageView_WebCache::setImageWithURL(tile, entry->image ? entry->image->url : std::string());
        // The tile is a picture; its name is what a person or a script knows it by.
        tile->setAccessibilityLabel(entry->name);
        // The handler keeps the entry itself, not its index, so a tap opens what the tile shows
        // even if menuItemArray_ has been replaced since. The weak controller avoids a cycle from
        // controller to table, cell, handler and back.
        auto click = [weak, entry] {
            if (auto self = weak.lock()) self->openMenuEntry(entry);
        };
        if (isLeft) {
            cell->setLeftImageViewClick(click);
        } else {
            cell->setRightImageViewClick(click);
        }
    };
    fill(left, cell->leftImageView(), true);
    fill(left + 1, cell->rightImageView(), false);
    return cell;
}

Ref<UITableViewCell> OVInfoViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                         const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) return getSection0TableView(tableView, indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row past the end, or one of another type, gives a null item that is still passed on, since
    // the table needs a cell in any case. The height method looks the item up in the same way, so
    // both work from the same item.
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
    // The choice between the two heights must follow the isRecommend() flag given to the cell in
    // setInformationModel, or the content will not fit its row.
    return isRecommend() ? OVInfoContentCell::getRecommandInfoContentHeightWithData(item)
                         : OVInfoContentCell::getInfoContentHeightWithData(item);
}

// Handles the feed rows only; the carousel, the tiles and the match cell in section 0 report their
// taps through their own handlers. A normal item is recorded as read and then opened. In a test
// channel it opens as an advertisement page and no read mark is stored.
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
    openAdAtIndex(index);
}

void OVInfoViewController::openAdAtIndex(NSInteger index) {
    // The negative test comes before the cast, which would turn -1 into a huge index. The upper
    // bound matters as well: a refresh may have put a shorter adsArray_ in place while the
    // carousel still shows the earlier pictures.
    if (index < 0 || static_cast<std::size_t>(index) >= adsArray_.size()) return;
    openItem(adsArray_[static_cast<std::size_t>(index)], true);
}

// The navigation controller is checked first, so the event is not reported when no page can be
// opened. The schedule handler below keeps the same order.
void OVInfoViewController::infoMatchCellDidTapOutsItemAtIndex(OVInfoMatchCell&, NSInteger) {
    auto navigation = navigationController();
    if (!navigation) return;
    OVBaseViewController::eventMatchOuts();
    auto page = New<OVInfoMatchVC>();
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void OVInfoViewController::infoMatchCellDidTapScheItemAtIndex(OVInfoMatchCell&, NSInteger) {
    auto navigation = navigationController();
    if (!navigation) return;
    OVBaseViewController::eventMatchSchedule();
    // The league list belongs to the esports area; the router makes it.
    auto page = OVAppInnerJumpHelper::screenFor({"OVMatchListViewController", {}, {}, {}});
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void OVInfoViewController::infoMatchCellDidSelectItemAtIndex(OVInfoMatchCell&, NSInteger index) {
    // Handled as a tap on the feed's own carousel.
    OVBaseViewController::eventInfoRecommandCarousel();
    openAdAtIndex(index);
}

// Picks the page type. An advertisement goes to its own browser whatever its fields hold; an
// article with a body but no address goes to the rich text page; the rest, including an article
// that has both, goes to the web page. Unless asAdvertisement is set, the item must not be null,
// because its fields are read here.
void OVInfoViewController::openItem(const Ref<OVInformationModel>& item, bool asAdvertisement) {
    auto navigation = navigationController();
    if (!navigation) return;
    Ref<UIViewController> page;
    if (asAdvertisement) {
        auto advertisement = New<OVInfoAdsWebBrowserVC>();
        advertisement->setInformationModel(item);
        page = advertisement;
    } else if (item->newsurl.empty() && !item->content.empty()) {
        // An article that comes as its HTML body alone, without a page address, is shown natively.
        auto article = New<OVInfoRichTextBrowserViewController>();
        article->setInformationModel(item);
        page = article;
    } else {
        auto article = New<OVInfoWebBrowserViewController>();
        article->setInformationModel(item);
        page = article;
    }
    // Has to be set before the push, since the navigation controller reads it while pushing.
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}
