/*
 * Shows the heroes in a grid whose section 0 is an advertising strip. Loading builds the views,
 * fills the sections from the database, shows the cached advertisements and then, if they are due,
 * refreshes them from the network. Cached and fetched replies both pass through showAds, which
 * keeps adsArray_ in step with the carousel's pictures so that a tapped index finds its
 * advertisement. The data source and layout callbacks answer for the strip themselves and leave
 * the other sections, and section 0 during a search, to OVHeroGridPage.
 */
#include "gamedata/browser/hero/OVGameHeroViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UIImage+OVTinted.h"
#include "8_db/hero/OVDBHeroService.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/hero/OVHeroSearchFilterView.h"
#include "gamedata/browser/hero/OVHeroSearchHelper.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSearchBar.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "list/OVRefreshHeader.h"
#include "network/Reachability.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoApiClient.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoAdsDetailViewController.h"
#include "news/OVInformationRsp.h"
#include "storage/NSError.h"
#include "uikit/UIColor.h"
#include "uikit/CarouselView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/StickyHeaderFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"

OV_REGISTER_CLASS(OVGameHeroViewController);

void OVGameHeroViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    auto filter = addSearchHeader();

    auto grid = collectionView();
    root->addSubview(grid);
    makeConstraints(grid, [&](ConstraintMaker& make) {
        make.top().equalTo(filter->layoutBottom()).offset(0.5);
        make.left().right().bottom().equalTo(root);
    });

    // The carousel has to exist before loadCacheAds, because showAds writes to it without
    // checking, and the strip's cell needs scrollBackView_ as soon as the grid asks for it.
    initTopicScrollView();
    createTestData();
    loadCacheAds();

    // The controller holds the grid, the grid its header and the header this block, so a strong
    // reference here would keep the controller alive for good.
    Weak<OVGameHeroViewController> weakSelf = selfRef<OVGameHeroViewController>();
    UIScrollView_Refresh::setHeader(*grid, OVRefreshHeader::headerWithRefreshingBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->loadAds();
    }));
    // Without a channel code of its own (inside the module) the strip is due
    // at every load.
    const bool due = informationCode_.empty() ||
                     OVInfoCacheUtil::sharedInstance()->shouldUpdateForInfoCode(informationCode_);
    // Starting the header runs its block and so loadAds. When offline or not due, the strip keeps
    // what loadCacheAds put there, or the placeholder picture.
    if (Reachability::shared()->isReachable() && due) UIScrollView_Refresh::header(*grid)->beginRefreshing();
}

std::string OVGameHeroViewController::searchPlaceholder() const {
    return NSBundle_Orvyn::ovLocalizedString("Hero_searchPlaceholder");
}

std::string OVGameHeroViewController::searchResultTitle() const {
    return NSBundle_Orvyn::ovLocalizedString("Hero_searchResult");
}

void OVGameHeroViewController::registerCells(UICollectionView& collectionView) {
    collectionView.registerClass<UICollectionViewCell>(kRpgCellReuseIdentifier);
}

void OVGameHeroViewController::reloadSearchData() {
    OVHeroGridPage::reloadSearchData();
    // The content begins at minus the top inset: with an inset of 40 the offset becomes -40, and
    // the first row sits right below the inset.
    auto& grid = *collectionView();
    // The results are far shorter than the sections: an offset kept from the sections would show an empty area.
    grid.setContentOffset(CGPoint{0, -grid.contentInset().top});
}

// The first section is left empty on purpose: it holds the strip's place, so that section 0 here
// matches the section == 0 tests in the grid callbacks. The builder captures nothing and so
// doesn't depend on the controller's lifetime.
void OVGameHeroViewController::createTestData() {
    loadSections([] {
        std::vector<Section> sections;
        sections.push_back({NSBundle_Orvyn::ovLocalizedString("Hero_typeNew"), {}});
        sections.push_back({NSBundle_Orvyn::ovLocalizedString("Hero_typeStrenge"), OVDBHeroService::getHerosOfStr()});
        sections.push_back({NSBundle_Orvyn::ovLocalizedString("Hero_typeAbility"), OVDBHeroService::getHerosOfDex()});
        sections.push_back({NSBundle_Orvyn::ovLocalizedString("Hero_typeMagic"), OVDBHeroService::getHerosOfInt()});
        return sections;
    });
}

void OVGameHeroViewController::initTopicScrollView() {
    // The strip keeps a 16:9 shape: a view 320 wide gives a height of 180. This is only the
    // starting size, as the cell's edges take over once the strip is placed in it.
    const CGFloat width = view()->bounds().width();
    scrollBackView_ = New<UIView>(CGRect{0, 0, width, width * 9 / 16});
    topAdsScrollView_ = New<CarouselView>(scrollBackView_->bounds());
    topAdsScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    topAdsScrollView_->setDelegate(Weak<CarouselViewDelegate>(selfRef<OVGameHeroViewController>()));
    topAdsScrollView_->setPageControlAlignment(CarouselPageControlAlignment::Right);
    topAdsScrollView_->setPageControlStyle(CarouselPageControlStyle::Animated);
    topAdsScrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    topAdsScrollView_->setPlaceholderImage(UIImage_Orvyn::ovImageNamed("info_ads_default"));
    scrollBackView_->addSubview(topAdsScrollView_);
}

// A null advertisement still adds an empty address. Skipping it would shift the later pictures
// against adsArray_, and a tap would open the wrong advertisement. A single picture doesn't scroll
// by itself.
void OVGameHeroViewController::showAds(const OVInformationRsp& reply) {
    adsArray_ = reply.indexdata;
    std::vector<std::string> urls;
    for (const auto& ad : adsArray_) urls.push_back(ad ? ad->newspic : std::string());
    topAdsScrollView_->setImageURLStrings(urls);
    topAdsScrollView_->setAutoScroll(urls.size() > 1);
}

// Reads the reply that loadAds stored under the same game code. A missing entry, a mapping error
// or an empty list leaves the strip as it is.
void OVGameHeroViewController::loadCacheAds() {
    Value cached = OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(OVInfoConstant::sharedInstance()->gameCode());
    if (!cached.is_object()) return;
    Ref<NSError> error;
    auto reply = ModelMapper::modelOfClass<OVInformationRsp>(cached, &error);
    if (reply && !error && !reply->indexdata.empty()) showAds(*reply);
}

void OVGameHeroViewController::loadAds() {
    const std::string code = OVInfoConstant::sharedInstance()->gameCode();
    Value param = OVInfoApiClient::infomationsParamWithChannel("20193", code, "json", 100, 1);
    Weak<OVGameHeroViewController> weakSelf = selfRef<OVGameHeroViewController>();
    // Shared by the success and the failure path, so the header stops spinning either way. The
    // page may be gone or without a grid when the answer comes, hence the checks.
    auto endRefresh = [weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->collectionView_) return;
        if (auto header = UIScrollView_Refresh::header(*self->collectionView_)) header->endRefreshing();
    };
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [weakSelf, code, endRefresh](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            // Comes before the early return below, so that a null reply also ends the refresh.
            endRefresh();
            auto self = weakSelf.lock();
            if (!self || !reply) return;
            // An empty list doesn't clear the advertisements already on show.
            if (!reply->indexdata.empty()) self->showAds(*reply);
            Value dictionary = ModelMapper::JSONDictionaryFromModel(*reply);
            if (dictionary.is_object()) OVInfoCacheUtil::sharedInstance()->saveInfoData(dictionary, code);
            self->collectionView()->reloadData();
        },
        [endRefresh](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { endRefresh(); });
}

void OVGameHeroViewController::scrollViewWillBeginDragging(UIScrollView&) { hideKeyBoard(); }

void OVGameHeroViewController::cycleScrollViewDidSelectItemAtIndex(CarouselView&, NSInteger index) {
    OVBaseViewController::eventGameRaidCarousel();
    // The index comes from the carousel, which may have no advertisements behind it yet. The
    // negative test must come first, since the cast would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= adsArray_.size()) return;
    // An advertisement opens in the plain advertisement page.
    auto detail = New<OVInfoAdsDetailViewController>();
    detail->setHidesBottomBarWhenPushed(true);
    detail->setInformationModel(adsArray_[static_cast<std::size_t>(index)]);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

NSInteger OVGameHeroViewController::collectionViewNumberOfItemsInSection(UICollectionView& collectionView,
                                                                        NSInteger section) {
    // The strip counts as one item, but only once the sections are loaded; until then the base
    // class gives the count. In a search, section 0 holds results, so isSearchModel has to be
    // tested here just as in the cell, size, header and selection methods.
    if (!isSearchModel() && section == 0 && !dataArray_.empty()) return 1;
    return OVHeroGridPage::collectionViewNumberOfItemsInSection(collectionView, section);
}

Ref<UICollectionViewCell> OVGameHeroViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    if (!isSearchModel() && indexPath.section() == 0) {
        auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kRpgCellReuseIdentifier, indexPath);
        const auto& content = cell->contentView();
        // There is a single strip view, which moves to whichever cell the grid hands out. When
        // that cell already holds it, nothing is done, so the constraints aren't added again at
        // each reload.
        if (scrollBackView_->superview() != content) {
            scrollBackView_->removeFromSuperview();
            content->addSubview(scrollBackView_);
            makeConstraints(scrollBackView_, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
        }
        return cell;
    }
    return OVHeroGridPage::collectionViewCellForItemAtIndexPath(collectionView, indexPath);
}

void OVGameHeroViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                     const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    // Taps on the strip are handled by the carousel's own delegate call, and the section has no
    // hero to open.
    if (!isSearchModel() && indexPath.section() == 0) return;
    auto hero = heroAt(indexPath);
    if (!hero) return;
    auto detail = New<OVGameHeroDetailViewController>(hero);
    detail->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

std::optional<CGSize> OVGameHeroViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView& collectionView, UICollectionViewLayout& layout, const NSIndexPath& indexPath) {
    if (!isSearchModel() && indexPath.section() == 0) {
        // The strip is 20 points narrower than the screen and keeps 16:9: on a screen 375 wide it
        // is 355 by about 199.7.
        const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
        return CGSize{screenWidth - 20, (screenWidth - 20) * 9 / 16};
    }
    return OVHeroGridPage::collectionViewLayoutSizeForItemAtIndexPath(collectionView, layout, indexPath);
}

std::optional<CGSize> OVGameHeroViewController::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView& collectionView, UICollectionViewLayout& layout, NSInteger section) {
    // The strip's section title exists in the data but gets no room. During a search section 0
    // needs its header, so the base class sizes it.
    if (!isSearchModel() && section == 0) return CGSize{0, 0};
    return OVHeroGridPage::collectionViewLayoutReferenceSizeForHeaderInSection(collectionView, layout, section);
}
