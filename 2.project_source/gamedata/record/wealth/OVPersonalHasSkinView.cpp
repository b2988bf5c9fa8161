/*
 * Fills the skin strip with cards and forwards taps to the delegate. Initialisation builds the
 * strip at the card size for the device, then registers the card class. Setting new items reloads
 * the collection view, which reads the count, and with it the tip's state, and then each card from
 * the stored list. An item is a picture name or a skin, and the card code branches on which one it
 * holds.
 */
#include "gamedata/record/wealth/OVPersonalHasSkinView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVSkinOfHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/skins/OVHasSkinCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

// Static because the full skin list screen also sizes its cards with it; a change here alters both
// places.
CGSize OVPersonalHasSkinView::itemSize() {
    switch (UIDevice_Category::currentResolution()) {
        case 6: return {117, 201};
        case 7: return {129, 219};
        default: return {100, 175};
    }
}

void OVPersonalHasSkinView::didInit() {
    OVView::didInit();
    // The size is read once here and handed to the layout, so it stays fixed for the life of the
    // strip.
    buildStrip({itemSize(), UIFont::systemFontOfSize(12), UIActivityIndicatorViewStyle::White});
    collectionView()->registerClass<OVHasSkinCell>(kCellIdentifier);
}

void OVPersonalHasSkinView::tipTapped() {
    if (auto delegate = delegate_.lock()) delegate->personalHasSkinViewTipTap(*this);
}

void OVPersonalHasSkinView::setHasSkins(std::vector<OVHasSkinItem> items) {
    // The list is swapped before the reload, so count and cards come from the same new items.
    items_ = std::move(items);
    collectionView()->reloadData();
}

NSInteger OVPersonalHasSkinView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return itemCountShowingTip(items_.size());
}

Ref<UICollectionViewCell> OVPersonalHasSkinView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                     const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVHasSkinCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    // A cell of another class casts to null and is returned as null; an index past the list
    // returns the card unfilled.
    if (!cell || index >= items_.size()) return cell;
    const auto& item = items_[index];
    if (const auto* name = std::get_if<std::string>(&item)) {
        // Stops a download begun for the skin this reused card showed before, whose late arrival
        // could cover the bundle picture.
        UIImageView_WebCache::cancelCurrentImageLoad(cell->imageView());
        cell->imageView()->setImage(UIImage_Orvyn::ovImageNamed(*name));
        // A picture has no name, so the text left from a reused skin card is cleared.
        cell->label()->setText("");
    } else if (const auto& skin = std::get<Ref<OVSkinOfHeroModel>>(item)) {
        // A reused card must not keep the picture of the skin it showed before.
        cell->imageView()->setImage(nullptr);
        UIImageView_WebCache::setImageWithURL(cell->imageView(), skin->getIconUrlString());
        // A skin without a name writes an empty text, which also removes the name of the card's
        // previous skin.
        cell->label()->setText(skin->name.value_or(""));
    }
    return cell;
}

void OVPersonalHasSkinView::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                  const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= items_.size()) return;
    // Held by value, so the item stays valid even if the delegate sets a new list during the call.
    const auto item = items_[index];
    if (auto delegate = delegate_.lock()) delegate->personalHasSkinViewDidSelectSkinModel(*this, item);
}
