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
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));

    auto barHolder = New<UIView>();
    barHolder->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    root->addSubview(barHolder);
    makeConstraints(barHolder, [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(root);
        make.height().equalTo(44);
    });
    auto bar = searchBar();
    barHolder->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) { make.edges().equalTo(barHolder); });

    auto filter = searchFilterView();
    root->addSubview(filter);
    makeConstraints(filter, [&](ConstraintMaker& make) {
        make.top().equalTo(barHolder->layoutBottom()).offset(0.5);
        make.left().right().equalTo(root);
        make.height().equalTo(40);
    });

    auto grid = collectionView();
    root->addSubview(grid);
    makeConstraints(grid, [&](ConstraintMaker& make) {
        make.top().equalTo(filter->layoutBottom()).offset(0.5);
        make.left().right().bottom().equalTo(root);
    });

    initTopicScrollView();
    createTestData();
    loadCacheAds();

    Weak<OVGameHeroViewController> weakSelf = selfRef<OVGameHeroViewController>();
    UIScrollView_Refresh::setHeader(*grid, OVRefreshHeader::headerWithRefreshingBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->loadAds();
    }));
    // Without a channel code of its own (inside the module) the strip is due
    // at every load.
    const bool due = informationCode_.empty() ||
                     OVInfoCacheUtil::sharedInstance()->shouldUpdateForInfoCode(informationCode_);
    if (Reachability::shared()->isReachable() && due) UIScrollView_Refresh::header(*grid)->beginRefreshing();
}

void OVGameHeroViewController::didMoveToParentViewController(const Ref<UIViewController>& parent) {
    if (!parent && searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
    OVBaseViewController::didMoveToParentViewController(parent);
}

const Ref<UISearchBar>& OVGameHeroViewController::searchBar() {
    if (!searchBar_) {
        searchBar_ = OVGameSearchBar::heroSearchBar(NSBundle_Orvyn::ovLocalizedString("Hero_searchPlaceholder"),
                                                    Weak<UISearchBarDelegate>(selfRef<OVGameHeroViewController>()));
    }
    return searchBar_;
}

const Ref<OVHeroSearchFilterView>& OVGameHeroViewController::searchFilterView() {
    if (!searchFilterView_) {
        searchFilterView_ = New<OVHeroSearchFilterView>();
        searchFilterView_->setBackgroundColor(UIColor::whiteColor());
        Weak<OVGameHeroViewController> weakSelf = selfRef<OVGameHeroViewController>();
        searchFilterView_->setFilterChanged([weakSelf](std::uint64_t) {
            if (auto self = weakSelf.lock()) self->reloadSearchData();
        });
    }
    return searchFilterView_;
}

const Ref<UICollectionView>& OVGameHeroViewController::collectionView() {
    if (!collectionView_) {
        collectionView_ = New<UICollectionView>(CGRect(), New<StickyHeaderFlowLayout>());
        collectionView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        collectionView_->setAlwaysBounceVertical(true);
        collectionView_->registerClass<OVGameHeroCell>(kHeroCellReuseIdentifier);
        collectionView_->registerClass<UICollectionViewCell>(kRpgCellReuseIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<OVGameSectionHeader>(
            UICollectionElementKindSectionHeader, kSectionHeaderReuseIdentifier);
        auto self = selfRef<OVGameHeroViewController>();
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        Weak<OVGameHeroViewController> weakSelf = self;
        auto tap = New<UITapGestureRecognizer>();
        tap->addTarget(weakSelf, [weakSelf](UIGestureRecognizer&) {
            if (auto page = weakSelf.lock()) page->hideKeyBoard();
        });
        tap->setCancelsTouchesInView(false);
        collectionView_->addGestureRecognizer(tap);
    }
    return collectionView_;
}

void OVGameHeroViewController::hideKeyBoard() {
    if (searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
}

bool OVGameHeroViewController::isSearchModel() const {
    if (!searchFilterView_ || !searchBar_) return false;
    return searchFilterView_->searchFilter() != 0 || !searchBar_->text().empty();
}

void OVGameHeroViewController::reloadSearchData() {
    searchDataArray_ = OVHeroSearchHelper::searchWithFilter(searchFilterView()->searchFilter(), searchBar()->text());
    auto& grid = *collectionView();
    grid.reloadData();
    // The results are far shorter than the sections: an offset kept from the sections would show an empty area.
    grid.setContentOffset(CGPoint{0, -grid.contentInset().top});
}

void OVGameHeroViewController::createTestData() {
    Weak<OVGameHeroViewController> weakSelf = selfRef<OVGameHeroViewController>();
    DispatchQueue::global()->async([weakSelf] {
        std::vector<Section> sections;
        sections.push_back({NSBundle_Orvyn::ovLocalizedString("Hero_typeNew"), {}});
        sections.push_back({NSBundle_Orvyn::ovLocalizedString("Hero_typeStrenge"), OVDBHeroService::getHerosOfStr()});
        sections.push_back({NSBundle_Orvyn::ovLocalizedString("Hero_typeAbility"), OVDBHeroService::getHerosOfDex()});
        sections.push_back({NSBundle_Orvyn::ovLocalizedString("Hero_typeMagic"), OVDBHeroService::getHerosOfInt()});
        DispatchQueue::main()->async([weakSelf, sections = std::move(sections)]() mutable {
            auto self = weakSelf.lock();
            if (!self) return;
            self->dataArray_ = std::move(sections);
            self->collectionView()->reloadData();
        });
    });
}

void OVGameHeroViewController::initTopicScrollView() {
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

void OVGameHeroViewController::showAds(const OVInformationRsp& reply) {
    adsArray_ = reply.indexdata;
    std::vector<std::string> urls;
    for (const auto& ad : adsArray_) urls.push_back(ad ? ad->newspic : std::string());
    topAdsScrollView_->setImageURLStrings(urls);
    topAdsScrollView_->setAutoScroll(urls.size() > 1);
}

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
    auto endRefresh = [weakSelf] {
        auto self = weakSelf.lock();
        if (!self || !self->collectionView_) return;
        if (auto header = UIScrollView_Refresh::header(*self->collectionView_)) header->endRefreshing();
    };
    OVInfoApiClient::getInfomationsWithParam(
        param,
        [weakSelf, code, endRefresh](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            endRefresh();
            auto self = weakSelf.lock();
            if (!self || !reply) return;
            if (!reply->indexdata.empty()) self->showAds(*reply);
            Value dictionary = ModelMapper::JSONDictionaryFromModel(*reply);
            if (dictionary.is_object()) OVInfoCacheUtil::sharedInstance()->saveInfoData(dictionary, code);
            self->collectionView()->reloadData();
        },
        [endRefresh](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { endRefresh(); });
}

void OVGameHeroViewController::searchBarTextDidChange(UISearchBar&, const std::string&) { reloadSearchData(); }

void OVGameHeroViewController::searchBarSearchButtonClicked(UISearchBar& bar) { bar.resignFirstResponder(); }

void OVGameHeroViewController::scrollViewWillBeginDragging(UIScrollView&) { hideKeyBoard(); }

void OVGameHeroViewController::cycleScrollViewDidSelectItemAtIndex(CarouselView&, NSInteger index) {
    OVBaseViewController::eventGameRaidCarousel();
    if (index < 0 || static_cast<std::size_t>(index) >= adsArray_.size()) return;
    // An advertisement opens in the plain advertisement page.
    auto detail = New<OVInfoAdsDetailViewController>();
    detail->setHidesBottomBarWhenPushed(true);
    detail->setInformationModel(adsArray_[static_cast<std::size_t>(index)]);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

NSInteger OVGameHeroViewController::numberOfSectionsInCollectionView(UICollectionView&) {
    return isSearchModel() ? 1 : static_cast<NSInteger>(dataArray_.size());
}

NSInteger OVGameHeroViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    if (isSearchModel()) return static_cast<NSInteger>(searchDataArray_.size());
    if (section < 0 || static_cast<std::size_t>(section) >= dataArray_.size()) return 0;
    return section == 0 ? 1 : static_cast<NSInteger>(dataArray_[static_cast<std::size_t>(section)].heroes.size());
}

Ref<OVHeroModel> OVGameHeroViewController::heroAt(const NSIndexPath& indexPath) const {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (isSearchModel()) return row < searchDataArray_.size() ? searchDataArray_[row] : nullptr;
    const auto section = static_cast<std::size_t>(indexPath.section());
    if (section == 0 || section >= dataArray_.size()) return nullptr;
    const auto& heroes = dataArray_[section].heroes;
    return row < heroes.size() ? heroes[row] : nullptr;
}

Ref<UICollectionViewCell> OVGameHeroViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    if (!isSearchModel() && indexPath.section() == 0) {
        auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kRpgCellReuseIdentifier, indexPath);
        const auto& content = cell->contentView();
        if (scrollBackView_->superview() != content) {
            scrollBackView_->removeFromSuperview();
            content->addSubview(scrollBackView_);
            makeConstraints(scrollBackView_, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
        }
        return cell;
    }
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kHeroCellReuseIdentifier, indexPath));
    if (auto hero = heroAt(indexPath)) cell->showHero(*hero);
    return cell;
}

Ref<UICollectionReusableView> OVGameHeroViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    auto header = std::static_pointer_cast<OVGameSectionHeader>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kSectionHeaderReuseIdentifier, indexPath));
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    header->titleLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    std::string title;
    if (isSearchModel()) {
        title = NSBundle_Orvyn::ovLocalizedString("Hero_searchResult");
    } else if (static_cast<std::size_t>(indexPath.section()) < dataArray_.size()) {
        title = dataArray_[static_cast<std::size_t>(indexPath.section())].title;
    }
    header->titleLabel()->setText(title);
    return header;
}

void OVGameHeroViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                     const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    if (!isSearchModel() && indexPath.section() == 0) return;
    auto hero = heroAt(indexPath);
    if (!hero) return;
    auto detail = New<OVGameHeroDetailViewController>(hero);
    detail->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

CGSize OVGameHeroViewController::heroItemSize(CGFloat screenWidth) {
    const CGFloat margin = UIDevice_Category::currentResolution() == 7 ? 24 : 20;
    const CGFloat width = (screenWidth - margin - 25) / 5;
    return CGSize{width, width + 20};
}

std::optional<CGSize> OVGameHeroViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout&, const NSIndexPath& indexPath) {
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
    if (!isSearchModel() && indexPath.section() == 0) {
        return CGSize{screenWidth - 20, (screenWidth - 20) * 9 / 16};
    }
    return heroItemSize(screenWidth);
}

std::optional<UIEdgeInsets> OVGameHeroViewController::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return UIEdgeInsets{5, 10, 5, 10};
}

std::optional<CGFloat> OVGameHeroViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 5;
}

std::optional<CGFloat> OVGameHeroViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 5;
}

std::optional<CGSize> OVGameHeroViewController::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger section) {
    if (!isSearchModel() && section == 0) return CGSize{0, 0};
    return CGSize{0, 30};
}
