#include "social/gift/OVGiftViewController.h"

#include "community/model/OVTweetGiftModel.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"

OVGiftViewController::OVGiftViewController() = default;
OVGiftViewController::~OVGiftViewController() = default;

void OVGiftViewController::viewDidLoad() { OVBaseViewController::viewDidLoad(); }
void OVGiftViewController::viewWillAppear(bool animated) { OVBaseViewController::viewWillAppear(animated); }
void OVGiftViewController::viewWillDisappear(bool animated) { OVBaseViewController::viewWillDisappear(animated); }
void OVGiftViewController::confirmGift(const Ref<OVTweetGiftModel>&, std::int64_t) {}
void OVGiftViewController::showNumSelectViewWithGiftModel(const Ref<OVTweetGiftModel>&) {}

NSInteger OVGiftViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(giftsArray_.size());
}
Ref<UICollectionViewCell> OVGiftViewController::collectionViewCellForItemAtIndexPath(UICollectionView&,
                                                                                     const NSIndexPath&) {
    return New<UICollectionViewCell>();
}
void OVGiftViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) {}
