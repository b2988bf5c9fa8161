#include "gamedata/browser/picker/OVAdeptHeroVC.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/DispatchQueue.h"
#include "gamedata/browser/hero/OVGameHeroViewController.h"
#include "gamedata/browser/hero/OVHeroSearchFilterView.h"
#include "gamedata/browser/hero/OVHeroSearchHelper.h"
#include "gamedata/browser/picker/OVHeroAdeptedView.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSearchBar.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "hud/OVHudUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/StickyHeaderFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVAdeptHeroVC);

namespace {
constexpr const char* kAdeptHeroCellIdentifier = "heroCellReuseIdentifier";
constexpr const char* kAdeptHeroHeaderIdentifier = "sectionHeaderReuseIdentifier";
}  // namespace

void OVAdeptHeroVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("选择擅长英雄");
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto header = New<UIView>();
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    root->addSubview(header);
    makeConstraints(header, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(44);
    });
    auto bar = searchBar();
    header->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) { make.edges().equalTo(header); });
    auto filter = searchFilterView();
    auto grid = collectionView();
    auto footer = footerView();
    root->addSubview(filter);
    root->addSubview(grid);
    root->addSubview(footer);
    makeConstraints(filter, [&](ConstraintMaker& make) {
        make.top().equalTo(header->layoutBottom()).offset(0.5);
        make.left().right().equalTo(root);
        make.height().equalTo(40);
    });
    makeConstraints(grid, [&](ConstraintMaker& make) {
        make.top().equalTo(filter->layoutBottom()).offset(0.5);
        make.left().right().equalTo(root);
        make.bottom().equalTo(root->layoutBottom()).offset(-170);
    });
    makeConstraints(footer, [&](ConstraintMaker& make) {
        make.top().equalTo(grid->layoutBottom());
        make.left().right().bottom().equalTo(root);
    });
    createTestData();
}

void OVAdeptHeroVC::didMoveToParentViewController(const Ref<UIViewController>& parent) {
    if (!parent) hideKeyBoard();
    OVBaseViewController::didMoveToParentViewController(parent);
}

const Ref<UISearchBar>& OVAdeptHeroVC::searchBar() {
    if (!searchBar_) {
        searchBar_ = OVGameSearchBar::heroSearchBar("请输入英雄名", Weak<UISearchBarDelegate>(selfRef<OVAdeptHeroVC>()));
    }
    return searchBar_;
}

const Ref<OVHeroSearchFilterView>& OVAdeptHeroVC::searchFilterView() {
    if (!searchFilterView_) {
        searchFilterView_ = New<OVHeroSearchFilterView>();
        searchFilterView_->setBackgroundColor(UIColor::whiteColor());
        Weak<OVAdeptHeroVC> weakSelf = selfRef<OVAdeptHeroVC>();
        searchFilterView_->setFilterChanged([weakSelf](std::uint64_t) {
            if (auto self = weakSelf.lock()) self->reloadSearchData();
        });
    }
    return searchFilterView_;
}

const Ref<UICollectionView>& OVAdeptHeroVC::collectionView() {
    if (!collectionView_) {
        collectionView_ = New<UICollectionView>(CGRect(), New<StickyHeaderFlowLayout>());
        collectionView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        collectionView_->setAlwaysBounceVertical(true);
        collectionView_->registerClass<OVGameHeroCell>(kAdeptHeroCellIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<OVGameSectionHeader>(
            UICollectionElementKindSectionHeader, kAdeptHeroHeaderIdentifier);
        auto self = selfRef<OVAdeptHeroVC>();
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        Weak<OVAdeptHeroVC> weakSelf = self;
        auto tap = New<UITapGestureRecognizer>();
        tap->addTarget(weakSelf, [weakSelf](UIGestureRecognizer&) {
            if (auto page = weakSelf.lock()) page->hideKeyBoard();
        });
        tap->setCancelsTouchesInView(false);
        collectionView_->addGestureRecognizer(tap);
    }
    return collectionView_;
}

const Ref<OVHeroAdeptedView>& OVAdeptHeroVC::footerView() {
    if (!footerView_) {
        footerView_ = New<OVHeroAdeptedView>();
        Weak<OVAdeptHeroVC> weakSelf = selfRef<OVAdeptHeroVC>();
        footerView_->setTapForSave([weakSelf] {
            if (auto self = weakSelf.lock()) self->save();
        });
        footerView_->setTapForDeleteImage([weakSelf](const Ref<OVHeroModel>& hero) {
            if (auto self = weakSelf.lock()) self->removeHero(hero);
        });
    }
    return footerView_;
}

void OVAdeptHeroVC::createTestData() {
    Weak<OVAdeptHeroVC> weakSelf = selfRef<OVAdeptHeroVC>();
    DispatchQueue::global()->async([weakSelf] {
        std::vector<Section> sections{{"力量型", OVDBHeroService::getHerosOfStr()},
                                      {"敏捷型", OVDBHeroService::getHerosOfDex()},
                                      {"智力型", OVDBHeroService::getHerosOfInt()}};
        DispatchQueue::main()->async([weakSelf, sections = std::move(sections)]() mutable {
            auto self = weakSelf.lock();
            if (!self) return;
            self->dataArray_ = std::move(sections);
            self->collectionView()->reloadData();
        });
    });
}

bool OVAdeptHeroVC::isSearchModel() const {
    if (!searchFilterView_ || !searchBar_) return false;
    return searchFilterView_->searchFilter() != 0 || !searchBar_->text().empty();
}

void OVAdeptHeroVC::reloadSearchData() {
    searchDataArray_ = OVHeroSearchHelper::searchWithFilter(searchFilterView()->searchFilter(), searchBar()->text());
    collectionView()->reloadData();
}

void OVAdeptHeroVC::hideKeyBoard() {
    if (searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
}

void OVAdeptHeroVC::removeHero(const Ref<OVHeroModel>& hero) {
    std::erase_if(selectedImages_, [&](const Ref<OVHeroModel>& chosen) { return chosen == hero; });
}

void OVAdeptHeroVC::save() {
    if (selectedImages_.empty()) {
        OVHudUtil::showText("请先选择你所擅长的英雄哦~~~");
        return;
    }
    std::vector<std::string> names;
    for (const auto& hero : selectedImages_) names.push_back(hero->name.value_or(""));
    if (didSelectedHeros_) didSelectedHeros_(names);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void OVAdeptHeroVC::searchBarTextDidChange(UISearchBar&, const std::string&) { reloadSearchData(); }

void OVAdeptHeroVC::searchBarSearchButtonClicked(UISearchBar&) { hideKeyBoard(); }

void OVAdeptHeroVC::scrollViewDidScroll(UIScrollView&) { hideKeyBoard(); }

NSInteger OVAdeptHeroVC::numberOfSectionsInCollectionView(UICollectionView&) {
    return isSearchModel() ? 1 : static_cast<NSInteger>(dataArray_.size());
}

NSInteger OVAdeptHeroVC::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    if (isSearchModel()) return static_cast<NSInteger>(searchDataArray_.size());
    if (section < 0 || static_cast<std::size_t>(section) >= dataArray_.size()) return 0;
    return static_cast<NSInteger>(dataArray_[static_cast<std::size_t>(section)].heroes.size());
}

Ref<OVHeroModel> OVAdeptHeroVC::heroAt(const NSIndexPath& indexPath) const {
    const auto row = static_cast<std::size_t>(indexPath.item());
    if (isSearchModel()) return row < searchDataArray_.size() ? searchDataArray_[row] : nullptr;
    const auto section = static_cast<std::size_t>(indexPath.section());
    if (section >= dataArray_.size()) return nullptr;
    const auto& heroes = dataArray_[section].heroes;
    return row < heroes.size() ? heroes[row] : nullptr;
}

Ref<UICollectionViewCell> OVAdeptHeroVC::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                             const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kAdeptHeroCellIdentifier, indexPath));
    if (auto hero = heroAt(indexPath)) cell->showHero(*hero);
    return cell;
}

Ref<UICollectionReusableView> OVAdeptHeroVC::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    auto header = std::static_pointer_cast<OVGameSectionHeader>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kAdeptHeroHeaderIdentifier, indexPath));
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    header->titleLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    const auto section = static_cast<std::size_t>(indexPath.section());
    header->titleLabel()->setText(isSearchModel()             ? std::string("搜索结果")
                                  : section < dataArray_.size() ? dataArray_[section].title
                                                                : std::string());
    return header;
}

void OVAdeptHeroVC::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                          const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    auto hero = heroAt(indexPath);
    if (!hero) return;
    // The same hero from the search result and from its section is one hero.
    const auto chosen = std::find_if(selectedImages_.begin(), selectedImages_.end(),
                                     [&](const Ref<OVHeroModel>& h) { return h->code == hero->code; });
    if (chosen != selectedImages_.end()) {
        selectedImages_.erase(chosen);
    } else if (selectedImages_.size() >= kMaxHeroes) {
        OVHudUtil::showText("最多只能选3个英雄哦~~");
        return;
    } else {
        selectedImages_.push_back(hero);
    }
    footerView()->setSelectedImages(selectedImages_);
}

std::optional<CGSize> OVAdeptHeroVC::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                               UICollectionViewLayout&,
                                                                               const NSIndexPath&) {
    return OVGameHeroViewController::heroItemSize(UIScreen::mainScreen()->bounds().width());
}

std::optional<UIEdgeInsets> OVAdeptHeroVC::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&,
                                                                                      UICollectionViewLayout&,
                                                                                      NSInteger) {
    return UIEdgeInsets{5, 10, 5, 10};
}

std::optional<CGFloat> OVAdeptHeroVC::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                                             UICollectionViewLayout&,
                                                                                             NSInteger) {
    return 5;
}

std::optional<CGFloat> OVAdeptHeroVC::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 5;
}

std::optional<CGSize> OVAdeptHeroVC::collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView&,
                                                                                        UICollectionViewLayout&,
                                                                                        NSInteger) {
    return CGSize{0, 30};
}
