/*
 * Shows a list of skins as a vertically scrolling grid. Loading the view builds the collection
 * view, which then asks this controller for the count and for each card, both read from the list
 * given earlier by the owner. Card size comes from the skin strip, so both places draw cards of
 * equal size.
 */
#include "gamedata/record/wealth/OVPersonalHasSkinListVC.h"

#include "8_db/hero/OVSkinOfHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/skins/OVHasSkinCell.h"
#include "gamedata/record/wealth/OVPersonalHasSkinView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPersonalHasSkinListVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("拥有的皮肤");
    view()->setBackgroundColor(UIColor::whiteColor());
    auto layout = New<UICollectionViewFlowLayout>();
    // The row length follows from the width: in a view 375 wide, three cards of 117 need 351 + 20
    // spacing + 20 inset = 391, so two fit.
    layout->setItemSize(OVPersonalHasSkinView::itemSize());
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(10);
    layout->setSectionInset(UIEdgeInsets{10, 10, 10, 10});
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::whiteColor());
    collectionView_->registerClass<OVHasSkinCell>(kCellIdentifier);
    // Weak, because the controller owns the collection view and a strong link back would form a
    // cycle.
    collectionView_->setDataSource(weakSelf<OVPersonalHasSkinListVC>());
    collectionView_->setDelegate(weakSelf<OVPersonalHasSkinListVC>());
    view()->addSubview(collectionView_);
    const Ref<UIView> root = view();
    makeConstraints(collectionView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

NSInteger OVPersonalHasSkinListVC::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    // Null entries count too, so the index of a card matches its index in skins_.
    return static_cast<NSInteger>(skins_.size());
}

Ref<UICollectionViewCell> OVPersonalHasSkinListVC::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVHasSkinCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (!cell || index >= skins_.size() || !skins_[index]) return cell;
    // Clears a reused card's old picture, which would otherwise stay visible until the new icon
    // has loaded.
    cell->imageView()->setImage(nullptr);
    UIImageView_WebCache::setImageWithURL(cell->imageView(), skins_[index]->getIconUrlString());
    cell->label()->setText(skins_[index]->name.value_or(""));
    return cell;
}
