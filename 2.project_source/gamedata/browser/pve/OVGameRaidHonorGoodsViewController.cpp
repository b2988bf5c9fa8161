/*
 * Fills a three-column grid with the goods of the honour shop. viewDidLoad sets up the grid and
 * starts one background task that reads the ranks, builds the code-to-name map and then reads the
 * goods. The goods go to the main queue, where they are added to the list and the grid reloads.
 * Cells combine both results: the good gives picture, name and price, and the map turns its rank
 * code into a readable condition. Tile size, insets and spacing belong together and must be
 * changed together.
 */
#include "gamedata/browser/pve/OVGameRaidHonorGoodsViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/pve/OVDBPveService.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/pve/OVGameRaindHonorGoodCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVGameRaidHonorGoodsViewController);

std::map<std::int64_t, std::string> OVGameRaidHonorGoodsViewController::rankNames(
    const std::vector<Ref<OVPveBattleRankModel>>& ranks) {
    std::map<std::int64_t, std::string> names;
    for (const auto& rank : ranks) {
        // Null entries and ranks without a name are skipped, so a lookup that succeeds gives a
        // name the database supplied.
        if (rank && rank->name) names[rank->code] = *rank->name;
    }
    return names;
}

std::string OVGameRaidHonorGoodsViewController::conditionText(const OVPveDropItemModel& good,
                                                              const std::map<std::int64_t, std::string>& ranks) {
    if (good.rank != 0) {
        // A rank code missing from the map doesn't end the search for a text. With rank 7 unknown
        // and shop_limit_num 3, the result is the localized "Rpg_Rest" text followed by ":3"; with
        // limit 0 it is empty.
        if (auto found = ranks.find(good.rank); found != ranks.end()) {
            return NSBundle_Orvyn::ovLocalizedString("Rpg_honor_level") + ":" + found->second;
        }
    }
    if (good.shop_limit_num != 0) {
        return NSBundle_Orvyn::ovLocalizedString("Rpg_Rest") + ":" + std::to_string(good.shop_limit_num);
    }
    return "";
}

CGSize OVGameRaidHonorGoodsViewController::tileSize(CGFloat screenWidth) {
    // The 60 is two side insets of 15 plus two gaps of 15 between three tiles. A 375-point screen
    // gives (375 - 60) / 3 = 105 wide and 135 high. Larger insets or gaps without a change here
    // would leave no room for the third tile.
    const CGFloat width = (screenWidth - 60) / 3;
    return CGSize{width, width + 30};
}

const Ref<UICollectionView>& OVGameRaidHonorGoodsViewController::collectionView() {
    if (!collectionView_) {
        collectionView_ = New<UICollectionView>(CGRect(), New<UICollectionViewFlowLayout>());
        collectionView_->setShowsHorizontalScrollIndicator(false);
        collectionView_->setShowsVerticalScrollIndicator(false);
        auto self = selfRef<OVGameRaidHonorGoodsViewController>();
        // Both references are weak because the page owns the grid; strong ones would form a cycle.
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        // The class must be registered before the first dequeue with this identifier, so it is
        // done where the grid is created.
        collectionView_->registerClass<OVGameRaindHonorGoodCell>(kCellIdentifier);
    }
    return collectionView_;
}

void OVGameRaidHonorGoodsViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Rpg_honorStore"));
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto grid = collectionView();
    root->addSubview(grid);
    makeConstraints(grid, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    grid->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));

    auto self = selfRef<OVGameRaidHonorGoodsViewController>();
    // The page lives until the reads are done; the hand-over holds it weakly.
    DispatchQueue::global()->async([self] {
        // The rank names are stored before the goods are handed over. The grid has no tiles until
        // the goods arrive, so the first tile filled already finds the finished map; handing over
        // the goods earlier would break that order.
        self->honorListArray_ = OVDBPveService::getAllPveBattleRank();
        self->hornorDic_ = rankNames(self->honorListArray_);
        auto goods = OVDBPveService::getPveHonorShopGoods();
        Weak<OVGameRaidHonorGoodsViewController> weakSelf = self;
        DispatchQueue::main()->async([weakSelf, goods = std::move(goods)] {
            auto page = weakSelf.lock();
            if (!page) return;
            // Appends to the list instead of replacing it, so running this load a second time
            // would show each good twice.
            page->goodsListArray_.insert(page->goodsListArray_.end(), goods.begin(), goods.end());
            page->collectionView()->reloadData();
        });
    });
}

void OVGameRaidHonorGoodsViewController::viewWillAppearOnce(bool animated) {
    OVBaseViewController::viewWillAppearOnce(animated);
    OVBaseViewController::eventRaidDetail("荣誉商店");
}

NSInteger OVGameRaidHonorGoodsViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(goodsListArray_.size());
}

Ref<UICollectionViewCell> OVGameRaidHonorGoodsViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    // The static cast relies on kCellIdentifier being registered for this one cell class;
    // registering another under it would make the cast invalid.
    auto cell = std::static_pointer_cast<OVGameRaindHonorGoodCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // An index past the list or a null entry returns the tile without filling it.
    if (row >= goodsListArray_.size() || !goodsListArray_[row]) return cell;
    const auto& good = *goodsListArray_[row];
    // A recycled tile may still be loading the picture of its former good, which could arrive late
    // and replace the new one. Clearing the image afterwards also keeps the old picture from
    // staying when the new good has no URL.
    UIImageView_WebCache::cancelCurrentImageLoad(cell->imgView());
    cell->imgView()->setImage(nullptr);
    const std::string url = good.getIconUrlString();
    if (!url.empty()) UIImageView_WebCache::setImageWithURL(cell->imgView(), url);
    cell->nameLabel()->setText(good.name.value_or(""));
    cell->infoLabel()->setText(conditionText(good, hornorDic_));
    cell->priceLabel()->setText(std::to_string(good.glory_point));
    return cell;
}

void OVGameRaidHonorGoodsViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                               const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
}

std::optional<CGSize> OVGameRaidHonorGoodsViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout&, const NSIndexPath&) {
    // Uses the screen's width, not the grid's, so the three-tile sum holds while the page is as
    // wide as the screen.
    return tileSize(UIScreen::mainScreen()->bounds().width());
}

std::optional<UIEdgeInsets> OVGameRaidHonorGoodsViewController::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // The left and right 15 are part of the 60 in tileSize; top and bottom don't affect the width.
    return UIEdgeInsets{15, 15, 15, 15};
}

std::optional<CGFloat> OVGameRaidHonorGoodsViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // Vertical distance between lines of tiles, which tileSize doesn't count.
    return 15;
}

std::optional<CGFloat> OVGameRaidHonorGoodsViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // Smallest gap between tiles of one line; two of these make up the other 30 of the 60 in
    // tileSize.
    return 15;
}
