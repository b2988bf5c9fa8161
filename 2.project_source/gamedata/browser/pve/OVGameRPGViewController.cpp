/*
 * Shows the PVE home as one grid: section 0 holds the advertising banner, and section n after it
 * shows the map type at dataArray_[n - 1]. The types are read from the database in the background
 * and swapped in on the main queue, while the banner loads by its own path, from the cache first
 * and from the network on refresh. tilesOfSection turns a type into a list of tiles, and the item
 * count, the cells and the taps all use it, so their row numbers agree. A tile carries what a tap
 * needs: a page class name, a map, or both.
 */
#include "gamedata/browser/pve/OVGameRPGViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/pve/OVDBPveService.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "gamedata/browser/pve/OVGameRPGCell.h"
#include "gamedata/browser/pve/OVGameRaidDetailViewController.h"
#include "gamedata/browser/pve/OVPvePictures.h"
#include "gamedata/browser/shared/OVGameAdsBanner.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "list/OVRefreshHeader.h"
#include "network/Reachability.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/StickyHeaderFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView+Refresh.h"

OV_REGISTER_CLASS(OVGameRPGViewController);

namespace {

// Both codes are compared with the type's code in tilesOfSection: 2 adds two fixed tiles after the
// maps, and 3 shows two fixed tiles in place of the maps.
constexpr std::int64_t kHonorTypeCode = 2;
constexpr std::int64_t kModeTypeCode = 3;

// Maps of the honour type that are a mode of their own open that mode's page.
std::string modePageOfMap(const OVPveMapModel& map) {
    // Matches the stored name exactly. A map without a name, or with another one, gives an empty
    // class name, and the tap then opens the general detail page.
    if (map.name == "迷雾残垣") return "OVGameRaidMwcyViewController";
    if (map.name == "赤金原野") return "OVGameRaidCjyyViewController";
    return "";
}

}  // namespace

void OVGameRPGViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Returns at once; the result is delivered through the main queue, so the grid is set up
    // before it arrives.
    getData();
    auto grid = collectionView();
    root->addSubview(grid);
    makeConstraints(grid, [&](ConstraintMaker& make) { make.edges().equalTo(root); });

    banner_ = New<OVGameAdsBanner>(root->bounds().width(),
                                   Weak<CarouselViewDelegate>(selfRef<OVGameRPGViewController>()));
    // Needs banner_, so it comes after its creation. Cached pictures can thus show before the
    // network answers.
    loadCacheAds();
    Weak<OVGameRPGViewController> weakSelf = selfRef<OVGameRPGViewController>();
    UIScrollView_Refresh::setHeader(*grid, OVRefreshHeader::headerWithRefreshingBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->loadAds();
    }));
    // Refreshes by itself only when the network is reachable and the cache reports that an update
    // is due. Starting the header runs its block, so this goes through loadAds just like a pull by
    // the user.
    if (Reachability::shared()->isReachable() &&
        OVInfoCacheUtil::sharedInstance()->shouldUpdateForInfoCode(informationCode_)) {
        UIScrollView_Refresh::header(*grid)->beginRefreshing();
    }
}

const Ref<UICollectionView>& OVGameRPGViewController::collectionView() {
    if (!collectionView_) {
        collectionView_ = New<UICollectionView>(CGRect(), New<StickyHeaderFlowLayout>());
        collectionView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        collectionView_->setAlwaysBounceVertical(true);
        collectionView_->registerClass<UICollectionViewCell>(kAdsCellReuseIdentifier);
        collectionView_->registerClass<OVGameRPGCell>(kHeroCellReuseIdentifier);
        // Headers and footers use the same view class but separate identifiers, so a recycled
        // footer never comes back as a header.
        collectionView_->registerClassForSupplementaryViewOfKind<OVGameSectionHeader>(
            UICollectionElementKindSectionHeader, kSectionHeaderReuseIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<OVGameSectionHeader>(
            UICollectionElementKindSectionFooter, kSectionFooterReuseIdentifier);
        auto self = selfRef<OVGameRPGViewController>();
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    }
    return collectionView_;
}

void OVGameRPGViewController::getData() {
    Weak<OVGameRPGViewController> weakSelf = selfRef<OVGameRPGViewController>();
    // The database is read off the main queue to keep the page responsive. Both hops hold the page
    // weakly, so leaving it during the read just drops the result.
    DispatchQueue::global()->async([weakSelf] {
        auto types = OVDBPveService::getAllMapTypesWithMaps();
        auto daily = OVDBPveService::getMryx();
        // The block is mutable so that the captured types can be moved out instead of copied. Both
        // fields change together on the main queue, right before the reload, so the grid never
        // counts tiles from a half-replaced state.
        DispatchQueue::main()->async([weakSelf, types = std::move(types), daily]() mutable {
            auto self = weakSelf.lock();
            if (!self) return;
            self->dataArray_ = std::move(types);
            self->mryxMapModel_ = daily;
            self->collectionView()->reloadData();
        });
    });
}

std::vector<OVGameRPGViewController::Tile> OVGameRPGViewController::tilesOfSection(NSInteger section) const {
    std::vector<Tile> tiles;
    // Section 0 is the banner and has no tiles; a section past the last type gets none either.
    // With three types, sections 1 to 3 are valid and read entries 0 to 2.
    if (section < 1 || static_cast<std::size_t>(section) > dataArray_.size()) return tiles;
    const auto& type = dataArray_[static_cast<std::size_t>(section - 1)];
    if (!type) return tiles;
    // Returns early: maps stored under this type are not shown, and the daily map is not added.
    if (type->code == kModeTypeCode) {
        tiles.push_back({Tile::Kind::ModeZjky, nullptr, NSBundle_Orvyn::ovLocalizedString("Rpg_zjky"),
                         "raid_zjky.jpg", "OVGameRaindZjkyViewController"});
        tiles.push_back({Tile::Kind::ModeMhly, nullptr, NSBundle_Orvyn::ovLocalizedString("Rpg_mhly"),
                         "raid_mhly.jpg", "OVGameRaidMhlyViewController"});
        return tiles;
    }
    // A type without a map list is treated as having an empty one. value_or returns a vector by
    // value, and the loop keeps that temporary alive until it ends.
    for (const auto& map : type->pveMaps.value_or(std::vector<Ref<OVPveMapModel>>{})) {
        if (!map) continue;
        tiles.push_back({Tile::Kind::Map, map, map->name.value_or(""), map->icon.value_or(""),
                         type->code == kHonorTypeCode ? modePageOfMap(*map) : std::string()});
    }
    // The fixed tiles come after the maps, so four maps of this type give six tiles. Any other
    // type that gets here has the daily map added at its end, if there is one: four maps give five
    // tiles.
    if (type->code == kHonorTypeCode) {
        tiles.push_back({Tile::Kind::HonorStore, nullptr, NSBundle_Orvyn::ovLocalizedString("Rpg_honorStore"),
                         "raid_rywp.jpg", "OVGameRaidHonorGoodsViewController"});
        tiles.push_back({Tile::Kind::HonorLevel, nullptr, NSBundle_Orvyn::ovLocalizedString("Rpg_honorLevel"),
                         "raid_rydj", "OVGameRaidHonorDescViewController"});
    } else if (mryxMapModel_) {
        tiles.push_back({Tile::Kind::DailyMap, mryxMapModel_, mryxMapModel_->name.value_or(""),
                         mryxMapModel_->icon.value_or(""), ""});
    }
    return tiles;
}

void OVGameRPGViewController::loadCacheAds() {
    if (banner_) banner_->loadCache(OVInfoConstant::sharedInstance()->raidCode());
}

void OVGameRPGViewController::loadAds() {
    if (!banner_) return;
    Weak<OVGameRPGViewController> weakSelf = selfRef<OVGameRPGViewController>();
    banner_->load(
        OVInfoConstant::sharedInstance()->raidCode(),
        [weakSelf] {
            auto self = weakSelf.lock();
            // Tests the field instead of calling collectionView(), which would create a grid just
            // to end its refresh.
            if (!self || !self->collectionView_) return;
            if (auto header = UIScrollView_Refresh::header(*self->collectionView_)) header->endRefreshing();
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->collectionView()->reloadData();
        });
}

void OVGameRPGViewController::cycleScrollViewDidSelectItemAtIndex(CarouselView&, NSInteger index) {
    OVBaseViewController::eventGameRaidCarousel();
    if (banner_) banner_->open(index, navigationController());
}

// The extra section is the banner, so the grid has one section even before the types have arrived.
NSInteger OVGameRPGViewController::numberOfSectionsInCollectionView(UICollectionView&) {
    return static_cast<NSInteger>(dataArray_.size()) + 1;
}

NSInteger OVGameRPGViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    if (section == 0) return 1;
    return static_cast<NSInteger>(tilesOfSection(section).size());
}

Ref<UICollectionViewCell> OVGameRPGViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kAdsCellReuseIdentifier, indexPath);
        // The banner is a single object kept by the page, and it is placed into whichever cell is
        // handed out. Its state therefore does not depend on cell reuse.
        if (banner_) banner_->hostIn(cell->contentView());
        return cell;
    }
    auto cell = std::static_pointer_cast<OVGameRPGCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kHeroCellReuseIdentifier, indexPath));
    const auto tiles = tilesOfSection(indexPath.section());
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row < tiles.size()) {
        cell->titleLabel()->setText(tiles[row].title);
        cell->imageView()->setImage(OVPvePictures::imageNamed(tiles[row].pictureName));
    } else {
        cell->titleLabel()->setText("");
        // Clears what a recycled cell still shows from its earlier tile.
        cell->imageView()->setImage(nullptr);
    }
    return cell;
}

Ref<UICollectionReusableView> OVGameRPGViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    const bool header = kind == UICollectionElementKindSectionHeader;
    // The cast relies on OVGameSectionHeader being registered for both kinds in collectionView().
    auto view = std::static_pointer_cast<OVGameSectionHeader>(collectionView.dequeueReusableSupplementaryViewOfKind(
        kind, header ? kSectionHeaderReuseIdentifier : kSectionFooterReuseIdentifier, indexPath));
    // A footer is just a strip in the page's background colour that parts the sections. The text
    // is emptied because the class has a title label.
    if (!header) {
        view->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        view->titleLabel()->setText("");
        return view;
    }
    view->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    view->titleLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    std::string title;
    const auto section = indexPath.section();
    // Uses the same shift by one as tilesOfSection. The banner section, or a type without a name,
    // gets an empty title.
    if (section >= 1 && static_cast<std::size_t>(section) <= dataArray_.size()) {
        const auto& type = dataArray_[static_cast<std::size_t>(section - 1)];
        title = type && type->name ? *type->name : "";
        // The stored name may be in simplified or traditional characters; both are replaced by the
        // text for the app's language.
        if (title == "砺锋战域" || title == "礪鋒戰域") title = NSBundle_Orvyn::ovLocalizedString("Rpg_lifengRaid");
    }
    view->titleLabel()->setText(title);
    return view;
}

void OVGameRPGViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                    const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    // Taps on the banner come in through cycleScrollViewDidSelectItemAtIndex instead.
    if (indexPath.section() == 0) return;
    const auto tiles = tilesOfSection(indexPath.section());
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto navigation = navigationController();
    // The tiles are built afresh from the present data, so the row is checked again, and without a
    // navigation controller there is nowhere to push.
    if (row >= tiles.size() || !navigation) return;
    const Tile& tile = tiles[row];
    Ref<UIViewController> page;
    // The class name goes before the map. A map tile with a mode page of its own has both and
    // opens that page; one with an empty name opens the detail page with its map.
    if (!tile.pageClassName.empty()) {
        page = ClassRegistry::createAs<UIViewController>(tile.pageClassName);
    } else if (tile.map) {
        auto detail = New<OVGameRaidDetailViewController>();
        detail->setMapModel(tile.map);
        page = detail;
    }
    if (!page) return;
    // Has to be set before the push, as the navigation controller reads it while pushing.
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

CGSize OVGameRPGViewController::mapTileSize(CGFloat screenWidth) {
    // Takes off the two insets of 15 and 30 for the gap, then halves the rest. On a 320-point
    // screen that is 130 wide and 71.5 for the picture, plus a band of 15, so 130 by 86.5; on 375
    // points it is 157.5 by 103.625 with a band of 17.
    const CGFloat width = (screenWidth - 15 - 15 - 30) / 2;
    return CGSize{width, width * 0.55 + OVGameRPGCell::titleBandHeight()};
}

std::optional<CGSize> OVGameRPGViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout&, const NSIndexPath& indexPath) {
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
    if (indexPath.section() == 0) {
        // Within the section's insets of 15 on each side.
        const CGFloat width = screenWidth - 30;
        // Keeps the banner at 16 to 9: a 320-point screen gives 290 by 163.125.
        return CGSize{width, width * 9 / 16};
    }
    return mapTileSize(screenWidth);
}

std::optional<UIEdgeInsets> OVGameRPGViewController::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // The 15 on each side are also subtracted in mapTileSize and in the banner width, so the three
    // have to change together.
    return UIEdgeInsets{10, 15, 0, 15};
}

std::optional<CGFloat> OVGameRPGViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 10;
}

std::optional<CGFloat> OVGameRPGViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // A minimum only. Two tiles leave 30 points of the row free, which is too little for a third,
    // so there are two to a row.
    return 10;
}

std::optional<CGSize> OVGameRPGViewController::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger section) {
    // The banner section gets no header. In a vertically scrolling flow layout only the height
    // counts, so the width can be 0.
    return CGSize{0, section == 0 ? 0.0 : 30.0};
}

std::optional<CGSize> OVGameRPGViewController::collectionViewLayoutReferenceSizeForFooterInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // Gives each section, the banner's included, a 10-point strip below it.
    return CGSize{0, 10};
}
