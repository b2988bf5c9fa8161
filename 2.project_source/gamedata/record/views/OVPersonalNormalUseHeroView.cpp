/*
 * Fills the hero strip with tiles and turns taps into delegate calls. The view must be initialised
 * first, because that step creates the collection view the other methods use. New items are stored
 * and trigger a reload; the collection view then asks for the count, which also switches the tip,
 * and for tiles by index into the same list. Taps on a tile or on the tip reach the delegate if it
 * is still alive.
 */
#include "gamedata/record/views/OVPersonalNormalUseHeroView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVHeroModel.h"
#include "gamedata/record/cells/OVNormalUseHeroCell.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "storage/NSBundle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

std::string OVPersonalNormalUseHeroView::defaultTipText() {
    return NSBundle::mainBundle()->localizedString("好久都没玩游戏,都已经不知道你现在会什么了");
}

void OVPersonalNormalUseHeroView::didInit() {
    OVView::didInit();
    buildStrip({CGSize{60, 90}, UIFont::fontWithName("HelveticaNeue-Light", 12), UIActivityIndicatorViewStyle::Gray});
    // Registration needs the collection view that buildStrip has just created, and the dequeue
    // below relies on the same identifier.
    collectionView()->registerClass<OVNormalUseHeroCell>(kCellIdentifier);
}

void OVPersonalNormalUseHeroView::tipTapped() {
    if (auto delegate = delegate_.lock()) delegate->personalNormalUseHeroViewTipTap(*this);
}

void OVPersonalNormalUseHeroView::setNormalUseHeros(std::vector<OVNormalUseHeroItem> items) {
    items_ = std::move(items);
    collectionView()->reloadData();
}

NSInteger OVPersonalNormalUseHeroView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    // With 0 items this unhides the tip and returns 0; with 3 it hides the tip and returns 3.
    return itemCountShowingTip(items_.size());
}

Ref<UICollectionViewCell> OVPersonalNormalUseHeroView::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVNormalUseHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (!cell || index >= items_.size()) return cell;
    const auto& item = items_[index];
    if (const auto* name = std::get_if<std::string>(&item)) {
        // A reused tile may still be loading a hero's icon, and without the cancel that late
        // result could replace the bundle picture.
        UIImageView_WebCache::cancelCurrentImageLoad(cell->imageView());
        cell->imageView()->setImage(UIImage_Orvyn::ovImageNamed(*name));
    } else if (const auto& hero = std::get<Ref<OVHeroModel>>(item)) {
        UIImageView_WebCache::setImageWithURL(cell->imageView(), hero->getIconUrlString());
        cell->label()->setText(hero->name.value_or(""));
    }
    return cell;
}

void OVPersonalNormalUseHeroView::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                        const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= items_.size()) return;
    // A copy, since a delegate that calls setNormalUseHeros from its callback replaces items_,
    // which would leave a reference dangling.
    const auto item = items_[index];
    if (auto delegate = delegate_.lock()) delegate->personalNormalUseHeroViewDidSelectHeroModel(*this, item);
}
