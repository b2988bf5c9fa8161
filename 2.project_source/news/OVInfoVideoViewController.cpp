/*
 * Runs the video channel: menu choices set the information code, the code selects the cached page
 * and the network requests, and replies reach the grid through the pager and the inherited
 * dataArray. Section 0 holds the advertising carousel for the recommend code, section 1 the
 * videos. viewDidLoad must settle the menus first, because the carousel and the cache lookup
 * depend on the code they choose. Asynchronous blocks hold the controller weakly, and a feed reply
 * is used only if its code is still the current one.
 */
#include "news/OVInfoVideoViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoVideoCell.h"
#include "news/OVInfoVideoSizes.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationRsp.h"
#include "uikit/CarouselView.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "widgets/OVScrollMenuView.h"

OV_REGISTER_CLASS(OVInfoVideoViewController);

// Copies the rows that are information models and skips others, so an index into the result
// matches dataArray() only while no row is skipped.
std::vector<Ref<OVInformationModel>> OVInfoVideoViewController::items() {
    std::vector<Ref<OVInformationModel>> out;
    for (const auto& row : dataArray()) {
        if (auto item = as<OVInformationModel>(row)) out.push_back(item);
    }
    return out;
}

bool OVInfoVideoViewController::isRecommend() const { return OVInfoConstant::isRecommendCode(informationCode_); }

Ref<OVScrollMenuView> OVInfoVideoViewController::firstMenuView() {
    // The bar is built on the first call and takes its titles then, so firstMenuData_ has to be
    // filled before anyone calls this.
    if (!firstMenuView_) {
        using UIColor_HexString::colorWithHexString;
        firstMenuView_ = New<OVScrollMenuView>(CGRect{0, 0, view()->bounds().width(), kFirstBarHeight});
        firstMenuView_->setViewbackgroudColor(UIColor::whiteColor());
        firstMenuView_->setDelegate(Weak<OVScrollMenuViewDelegate>(selfRef<OVInfoVideoViewController>()));
        firstMenuView_->setItemfont(UIFont::systemFontOfSize(15));
        firstMenuView_->setMenuItemSelectedFont(UIFont::systemFontOfSize(15));
        firstMenuView_->setItemTitleColor(colorWithHexString("0x36a6fa"));
        firstMenuView_->setItemSelectedTitleColor(UIColor::blackColor());
        firstMenuView_->setItemIndicatorColor(colorWithHexString("0x36a6fa"));
        firstMenuView_->setTitleSelectedBackColor(UIColor::clearColor());
        firstMenuView_->setTitleunSelectedBackColor(UIColor::clearColor());
        firstMenuView_->setMenuItemMargin(25);
        const double count = static_cast<double>(firstMenuData_.size());
        // The margins, one per title plus one more, come off the screen width and the rest is
        // split into four, whatever the number of titles. Four titles on a 320-point screen give
        // (320 - 125) / 4 = 48.75.
        firstMenuView_->setMenuItemWidth(static_cast<float>(
            (UIScreen::mainScreen()->bounds().width() - (count * 25 + 25)) / 4));
        // UIKit answers a status-bar tap only when a single scroll view on screen accepts it, so
        // the menu bars opt out in favour of the grid.
        firstMenuView_->scrollView()->setScrollsToTop(false);
        firstMenuView_->setItemTitleArray(firstMenuData_);
    }
    return firstMenuView_;
}

Ref<OVScrollMenuView> OVInfoVideoViewController::secondMenuView() {
    if (!secondMenuView_) {
        using UIColor_HexString::colorWithHexString;
        secondMenuView_ = New<OVScrollMenuView>(CGRect{0, 0, view()->bounds().width(), 50});
        secondMenuView_->setViewbackgroudColor(UIColor::clearColor());
        secondMenuView_->setDelegate(Weak<OVScrollMenuViewDelegate>(selfRef<OVInfoVideoViewController>()));
        secondMenuView_->setItemfont(UIFont::systemFontOfSize(14));
        secondMenuView_->setMenuItemSelectedFont(UIFont::systemFontOfSize(14));
        secondMenuView_->setItemTitleColor(colorWithHexString("0x666666"));
        secondMenuView_->setItemSelectedTitleColor(UIColor::whiteColor());
        secondMenuView_->setItemIndicatorColor(UIColor::clearColor());
        secondMenuView_->setTitleSelectedBackColor(colorWithHexString("0x36a6fa"));
        secondMenuView_->setTitleunSelectedBackColor(colorWithHexString("0xffffff"));
        secondMenuView_->setIsVariableWidthForItem(true);
        secondMenuView_->setShouldHalfCornerRadius(true);
        secondMenuView_->scrollView()->setScrollsToTop(false);
        // Starts with the pills of the first category; scrollMenuView swaps in another group when
        // the category changes.
        if (!secondMenuValues_.empty()) secondMenuView_->setItemTitleArray(secondMenuValues_[0]);
    }
    return secondMenuView_;
}

bool OVInfoVideoViewController::secondBarShown() const {
    // Reads the field rather than calling secondMenuView(), so asking during layout never builds
    // the bar.
    return showMenuView_ && secondMenuView_ && !secondMenuView_->isHidden();
}

void OVInfoVideoViewController::viewDidLoad() {
    // The cell class and identifier are set before the base class's viewDidLoad, so they are
    // already in place while it runs.
    setCellClassName(kCellClassName);
    setCellIdentifier(kCellClassName);
    OVBaseCollectionMoreViewController::viewDidLoad();
    auto grey = UIColor_HexString::colorWithHexString("0xe2e2e2");
    view()->setBackgroundColor(grey);
    if (showMenuView_) {
        // All menu data is copied before the two getters below run, because each bar reads its
        // titles while it is being built.
        auto constants = OVInfoConstant::sharedInstance();
        firstMenuData_ = constants->firstMenu();
        secondMenuData_ = constants->secondMenu();
        secondMenuKeys_ = constants->secondMenuKesy();
        secondMenuValues_ = constants->secondMenuValues();
        view()->addSubview(firstMenuView());
        view()->addSubview(secondMenuView());
        // A category with a single sub-category offers no choice, so its pill row stays hidden; an
        // empty table hides it too.
        secondMenuView()->setHidden(secondMenuValues_.empty() || secondMenuValues_[0].size() < 2);
        // The first index goes first because the second call uses it to pick the group in which it
        // looks up the information code.
        firstScrollMenuViewSelectedIndex(0);
        secondScrollMenuViewSelectedIndex(0);
    }
    // This has to follow the menu selection, which may have just replaced the information code
    // that isRecommend() tests.
    if (isRecommend()) initTopicScrollView();
    // A strong capture would let the controller's own refresh header keep the controller alive.
    Weak<OVInfoVideoViewController> weak = weakSelf<OVInfoVideoViewController>();
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->isRecommend()) self->loadAds();
        self->loadInfomation(true);
    });
    // There is no footer until a cached or fetched page reports that more items follow.
    removeFooterView();
    collectionView()->setBackgroundColor(grey);
    setHeaderBackColor(UIColor::clearColor());
    // Only the cache is read here; fetching is left to the refresh header and the channel page
    // calls.
    loadCacheInfo();
}

void OVInfoVideoViewController::viewWillLayoutSubviews() {
    OVBaseCollectionMoreViewController::viewWillLayoutSubviews();
    const CGRect bounds = view()->bounds();
    // Collects the height taken by the visible bars: 0 without menus, 40 with the category row
    // alone, 84 with both rows. The grid gets what is left, never less than 0.
    double top = 0;
    if (showMenuView_ && firstMenuView_) {
        firstMenuView_->setFrame(CGRect{0, 0, bounds.width(), kFirstBarHeight});
        top = kFirstBarHeight;
        if (secondBarShown()) {
            secondMenuView_->setFrame(CGRect{10, top, bounds.width() - 20, kSecondBarHeight});
            top += kSecondBarHeight;
        }
    }
    collectionView()->setFrame(CGRect{0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
}

// The carousel is placed in a holder view that is not added to the page here; the cell of section
// 0 takes it in when the grid asks for that cell. The 9/16 height equals that cell's height when
// the view is as wide as the screen.
void OVInfoVideoViewController::initTopicScrollView() {
    const double width = view()->bounds().width();
    scrollBackView_ = New<UIView>(CGRect{0, 0, width, width * 9 / 16});
    topAdsScrollView_ = New<CarouselView>(scrollBackView_->bounds());
    topAdsScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    topAdsScrollView_->setDelegate(Weak<CarouselViewDelegate>(selfRef<OVInfoVideoViewController>()));
    topAdsScrollView_->setPageControlAlignment(CarouselPageControlAlignment::Right);
    topAdsScrollView_->setPageControlStyle(CarouselPageControlStyle::Animated);
    topAdsScrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    topAdsScrollView_->setPlaceholderImage(UIImage_Orvyn::ovImageNamed("info_ads_default"));
    scrollBackView_->addSubview(topAdsScrollView_);
}

// ---- menus ----

void OVInfoVideoViewController::scrollMenu(OVScrollMenuView& menu, std::int64_t index) {
    const auto count = static_cast<std::int64_t>(menu.itemViewArray().size());
    auto scroll = menu.scrollView();
    CGPoint offset = scroll->contentOffset();
    // Spreads the scrollable distance evenly over the items, so the first sits at the start and
    // the last at the end. With content 600 wide in a 320-point bar and five items, index 2 gives
    // 280 * 2 / 4 = 140. Fewer than two items take the 0 branch, which avoids dividing by zero.
    offset.x = count >= 2 ? (scroll->contentSize().width - scroll->bounds().width()) * static_cast<double>(index) /
                                static_cast<double>(count - 1)
                          : 0;
    // Content narrower than the bar makes the distance negative, so the offset is held at 0.
    offset.x = std::max(0.0, offset.x);
    scroll->setContentOffset(offset, true);
}

// Only moves and recolours the category row and records the index. The information code stays as
// it is until secondScrollMenuViewSelectedIndex runs for the new group.
void OVInfoVideoViewController::firstScrollMenuViewSelectedIndex(std::int64_t index) {
    firstCurrentIndex_ = index;
    auto menu = firstMenuView();
    scrollMenu(*menu, index);
    menu->setItemTextColor(UIColor_HexString::colorWithHexString("0x666666"), UIColor::blackColor(), index);
}

void OVInfoVideoViewController::secondScrollMenuViewSelectedIndex(std::int64_t index) {
    secondCurrentIndex_ = index;
    auto menu = secondMenuView();
    scrollMenu(*menu, index);
    menu->setItemTextColor(UIColor_HexString::colorWithHexString("0x666666"), UIColor::whiteColor(), index);
    const auto& titles = menu->itemTitleArray();
    const auto group = static_cast<std::size_t>(firstCurrentIndex_);
    // An index outside the titles or a category without data leaves the information code unchanged
    // and sends no event.
    if (index < 0 || static_cast<std::size_t>(index) >= titles.size() || group >= secondMenuData_.size()) return;
    const std::string& title = titles[static_cast<std::size_t>(index)];
    // The pills carry only names, so the code is found by comparing names within the current
    // group. If two codes share a name, the smaller key wins, as the map is walked in key order;
    // if none matches, the old code stays and is the one reported below.
    for (const auto& [code, name] : secondMenuData_[group]) {
        if (name == title) {
            informationCode_ = code;
            break;
        }
    }
    OVBaseViewController::eventShipin(informationCode_);
}

void OVInfoVideoViewController::scrollMenuView(OVScrollMenuView& menu, std::int64_t index) {
    // Both bars report to this one delegate, so the sender is told apart by its address.
    if (&menu == firstMenuView_.get()) {
        // Tapping the current category again does nothing, and the range check protects the
        // secondMenuValues_ lookups below.
        if (index == firstCurrentIndex_ || index < 0 || static_cast<std::size_t>(index) >= secondMenuValues_.size()) {
            return;
        }
        firstScrollMenuViewSelectedIndex(index);
        auto second = secondMenuView();
        // The new titles have to be in place before item 0 is selected, since the code is looked
        // up from the title at that index.
        second->setItemTitleArray(secondMenuValues_[static_cast<std::size_t>(index)]);
        second->setHidden(secondMenuValues_[static_cast<std::size_t>(index)].size() < 2);
        second->layoutIfNeeded();
        // Showing or hiding the pill row changes where the grid starts, so the page is laid out
        // again.
        view()->setNeedsLayout();
        second->selectedIndexItem(0);
    } else if (&menu == secondMenuView_.get()) {
        secondScrollMenuViewSelectedIndex(index);
        // The running refresh may be for the category before this tap.
        beginingRefreshAfterRunning();
    }
}

// ---- loading ----

void OVInfoVideoViewController::controllerViewScrollToShow() {
    // Without a connection the channel keeps what it shows and gives no hint, unlike
    // loadInfomation.
    if (!Reachability::shared()->isReachable()) return;
    if (OVInfoCacheUtil::sharedInstance()->shouldUpdateForInfoCode(informationCode_)) beginingRefresh();
}

// Skips both the connection test and the cache's update check.
void OVInfoVideoViewController::controllerViewForceUpdate() { beginingRefresh(); }

// Load-more exists only while the pager says more items follow; the footer asks for the next page,
// not a refresh.
void OVInfoVideoViewController::updateFooter(bool more) {
    if (more) {
        Weak<OVInfoVideoViewController> weak = weakSelf<OVInfoVideoViewController>();
        addFooterRefreshBlock([weak] {
            if (auto self = weak.lock()) self->loadInfomation(false);
        });
    } else {
        removeFooterView();
    }
}

void OVInfoVideoViewController::loadInfomation(bool refresh) {
    // The early exits still run the inherited after-request step, as the reply and failure
    // handlers do, so a refresh that was begun is not left waiting.
    if (informationCode_.empty()) {
        afterRequstBeforeReloadData();
        return;
    }
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        afterRequstBeforeReloadData();
        return;
    }
    // The page number and code are fixed at request time. The number goes back to the pager with
    // the reply, and the code shows whether the reply still belongs to the chosen category.
    const std::int64_t pageNo = pager_.pageNoFor(refresh);
    const std::string code = informationCode_;
    Weak<OVInfoVideoViewController> weak = weakSelf<OVInfoVideoViewController>();
    OVInfoFeedPager::fetchPage(
        code, pageNo,
        [weak, refresh, pageNo, code](const Ref<OVInformationRsp>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Runs ahead of the category check, so a dropped reply still finishes the request.
            self->afterRequstBeforeReloadData();
            // A reply for a category the menus have left meanwhile is dropped.
            if (!reply || code != self->informationCode_) return;
            self->infomationRsp_ = reply;
            const bool more = self->pager_.applyReply(self->dataArray(), *reply, refresh, pageNo);
            if (refresh) {
                // Only a refresh is written to the cache, under the code that was requested, so
                // loadCacheInfo never restores a load-more page stored from here.
                OVInfoCacheUtil::sharedInstance()->saveInfoData(ModelMapper::JSONDictionaryFromModel(*reply), code);
                if (reply->indexdata.empty() && !self->notShowMoreHud_) OVHudUtil::showText(kNoMoreText);
            }
            // The footer and grid are updated once the pager has applied the reply to dataArray(),
            // from which the grid takes its counts and cells.
            self->updateFooter(more);
            self->collectionView()->reloadData();
        },
        [weak] {
            // A failed request leaves the rows and footer as they were.
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

void OVInfoVideoViewController::loadAds() {
    Weak<OVInfoVideoViewController> weak = weakSelf<OVInfoVideoViewController>();
    OVInfoFeedPager::fetchAds(OVInfoConstant::sharedInstance()->adsCode(), [weak](const Ref<OVInformationRsp>& reply) {
        auto self = weak.lock();
        if (!self) return;
        OVInfoFeedPager::takeAds(*reply, &self->adsArray_, &self->arraylinks_);
        // The carousel exists only if the recommend code was set when the view loaded.
        if (self->topAdsScrollView_) self->topAdsScrollView_->setImageURLStrings(self->arraylinks_);
    });
}

void OVInfoVideoViewController::loadCacheInfo() {
    auto cache = OVInfoCacheUtil::sharedInstance();
    auto reply = OVInfoFeedPager::replyFromCache(cache->getInfoDataWithCode(informationCode_));
    // With nothing cached for this code, the grid and the footer stay untouched.
    if (!reply) return;
    infomationRsp_ = reply;
    updateFooter(pager_.applyCache(dataArray(), *reply));
    collectionView()->reloadData();
    if (isRecommend()) {
        auto ads = OVInfoFeedPager::replyFromCache(cache->getInfoDataWithCode(OVInfoConstant::sharedInstance()->adsCode()));
        // An empty cached advertisement list is passed over, so the carousel keeps its
        // placeholder.
        if (ads && !ads->indexdata.empty()) {
            OVInfoFeedPager::takeAds(*ads, &adsArray_, &arraylinks_);
            topAdsScrollView_->setImageURLStrings(arraylinks_);
        }
    }
}

// ---- grid ----

NSInteger OVInfoVideoViewController::numberOfSectionsInCollectionView(UICollectionView&) { return 2; }

NSInteger OVInfoVideoViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    // The single item of section 0 is the cell that carries the carousel.
    if (section == 0) return isRecommend() ? 1 : 0;
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UICollectionViewCell> OVInfoVideoViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVInfoVideoCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellClassName, indexPath));
    if (!cell) return New<UICollectionViewCell>();
    if (indexPath.section() == 0) {
        // There is one carousel holder for the whole grid. Adding it to a cell also takes it out
        // of its former parent, so it moves along if section 0 is given a different cell.
        if (scrollBackView_ && scrollBackView_->superview().get() != cell.get()) cell->addSubview(scrollBackView_);
        return cell;
    }
    // Both sections share one reuse identifier, so a cell that carried the carousel can come back
    // as a video tile; without this the carousel would cover the video.
    if (scrollBackView_ && scrollBackView_->superview().get() == cell.get()) scrollBackView_->removeFromSuperview();
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    const auto i = static_cast<std::size_t>(indexPath.item());
    // An index past the rows, or a row of another type, gives a null model and thus a blank tile.
    cell->setInformationModel(i < dataArray().size() ? as<OVInformationModel>(dataArray()[i]) : nullptr);
    return cell;
}

std::optional<CGSize> OVInfoVideoViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout&, const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        const double width = UIScreen::mainScreen()->bounds().width();
        return CGSize{width, width * 9 / 16};
    }
    return OVInfoVideoSizes::tileSize();
}

std::optional<UIEdgeInsets> OVInfoVideoViewController::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger section) {
    if (section == 0) return UIEdgeInsets{};
    // Two tiles take W - 30, the side insets 20 and the spacing 5, which makes W - 5 in all, so
    // two columns fit the screen width W.
    return UIEdgeInsets{5, 10, 5, 10};
}

std::optional<CGFloat> OVInfoVideoViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger section) {
    return section == 0 ? 0.0 : 10.0;
}

std::optional<CGFloat> OVInfoVideoViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger section) {
    return section == 0 ? 0.0 : 5.0;
}

void OVInfoVideoViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                       const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto i = static_cast<std::size_t>(indexPath.item());
    // Taps on the carousel's cell are ignored here; its pictures report through
    // cycleScrollViewDidSelectItemAtIndex.
    if (indexPath.section() != 1 || i >= dataArray().size()) return;
    openItem(as<OVInformationModel>(dataArray()[i]));
}

void OVInfoVideoViewController::cycleScrollViewDidSelectItemAtIndex(CarouselView&, NSInteger index) {
    // The carousel is fed from arraylinks_ but the item comes from adsArray_, so the two lists
    // must keep the same order.
    if (index < 0 || static_cast<std::size_t>(index) >= adsArray_.size()) return;
    openItem(adsArray_[static_cast<std::size_t>(index)]);
}

// Shared by grid and carousel taps. A null item, as from a row of another type, or a controller
// outside a navigation stack opens nothing.
void OVInfoVideoViewController::openItem(const Ref<OVInformationModel>& item) {
    auto navigation = navigationController();
    if (!navigation || !item) return;
    auto page = New<OVInfoWebBrowserViewController>();
    page->setHidesBottomBarWhenPushed(true);
    page->setInformationModel(item);
    navigation->pushViewController(page, true);
}
