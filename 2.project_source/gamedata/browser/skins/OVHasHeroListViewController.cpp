/*
 * Lays out a hero grid above a cancel button and reports the tapped place through a stored block.
 * viewDidLoad builds both views and makes the page the grid's data source and delegate; the grid
 * then asks for a count, cells and spacing. The hero array is the shared state: the count comes
 * from its size, and an item number is used directly as its index. Cancel and selection both end
 * in a dismissal, but selection runs the block first.
 */
#include "gamedata/browser/skins/OVHasHeroListViewController.h"

#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/skins/OVHasHeroCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"

void OVHasHeroListViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    collectionView_ = New<UICollectionView>(CGRect(), New<UICollectionViewFlowLayout>());
    collectionView_->setBackgroundColor(UIColor::clearColor());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->registerClass<OVHasHeroCell>(OVHasHeroCell::kReuseIdentifier);
    auto self = selfRef<OVHasHeroListViewController>();
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    cancelBtn_ = New<UIButton>();
    cancelBtn_->setTitle(" 取 消 ", UIControlStateNormal);
    cancelBtn_->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    // The button belongs to the page and keeps this closure, so a strong capture would tie the two
    // in a cycle and neither would be freed.
    Weak<OVHasHeroListViewController> weakSelf = self;
    cancelBtn_->addTarget(self, [weakSelf](UIControl&, UIEvent*) {
        if (auto page = weakSelf.lock()) page->cancelAction();
    }, UIControlEventTouchUpInside);
    // Both views join the root before any constraint is made, since the constraints tie them to
    // the root and the grid's bottom to the button's top.
    root->addSubview(collectionView_);
    root->addSubview(cancelBtn_);
    makeConstraints(cancelBtn_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root->layoutCenterX());
        make.bottom().equalTo(root->layoutBottom()).offset(-50);
    });
    makeConstraints(collectionView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(root);
        make.top().equalTo(root->layoutTop()).offset(40);
        make.bottom().equalTo(cancelBtn_->layoutTop()).offset(-20);
    });
}

void OVHasHeroListViewController::cancelAction() { dismissViewControllerAnimated(true); }

NSInteger OVHasHeroListViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(hasHeroArrays_.size());
}

Ref<UICollectionViewCell> OVHasHeroListViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVHasHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(OVHasHeroCell::kReuseIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.item());
    // A null entry still takes a tile but gets no image request, so the places after it keep
    // matching the array.
    if (row < hasHeroArrays_.size() && hasHeroArrays_[row]) {
        UIImageView_WebCache::setImageWithURL(cell->imgView(), hasHeroArrays_[row]->getIconUrlString());
    }
    return cell;
}

void OVHasHeroListViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                        const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    // The block is optional. It gets the plain item number, which equals the array index because
    // the grid has a single section.
    if (didSelectIndexBlock_) didSelectIndexBlock_(indexPath.item());
    dismissViewControllerAnimated(true);
}

std::optional<CGSize> OVHasHeroListViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout&, const NSIndexPath&) {
    // On a 375-point width the side is (375 - 100) * 0.25 = 68.75. Four tiles take 275, the side
    // insets 40 and three gaps of 15 another 45, 360 in all, so a fifth tile cannot fit.
    const double side = (view()->bounds().width() - 100) * 0.25;
    return CGSize{side, side};
}

std::optional<UIEdgeInsets> OVHasHeroListViewController::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return UIEdgeInsets{0, 20, 0, 20};
}

std::optional<CGFloat> OVHasHeroListViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 20;
}

std::optional<CGFloat> OVHasHeroListViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 15;
}
