/*
 * Base for hero tabs that show a sectioned grid. A subclass fills dataArray_ through processData
 * and supplies the cells, while this class builds the collection view and answers the section,
 * count and spacing questions. Lookups go through sectionAt, so an index outside the array gives
 * zero rows or an empty title instead of a bad access. The hero must be set before the view loads,
 * since viewDidLoad is where processData is called.
 */
#include "gamedata/browser/detail/OVHeroDetailGridPage.h"

#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/shared/OVGameGoodsCellModel.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "gamedata/browser/shared/OVHeroDetailStorySectionHeader.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

void OVHeroDetailGridPage::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    // Runs before the grid joins the view, so the first questions to the data source already find
    // the sections filled.
    processData();
    auto root = view();
    auto grid = collectionView();
    root->addSubview(grid);
    makeConstraints(grid, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

const Ref<UICollectionView>& OVHeroDetailGridPage::collectionView() {
    // Built on first use and then kept, so a caller may ask for the grid before the view has
    // loaded and still gets the one shown later.
    if (!collectionView_) {
        collectionView_ = New<UICollectionView>(CGRect(), New<UICollectionViewFlowLayout>());
        collectionView_->setBackgroundColor(UIColor::clearColor());
        collectionView_->setAlwaysBounceVertical(true);
        collectionView_->registerClass<OVGameHeroCell>(kHeroCellIdentifier);
        // Both header classes are registered for the same element kind, so the identifier alone
        // decides which class a dequeue returns. storyHeader's cast depends on this pairing.
        collectionView_->registerClassForSupplementaryViewOfKind<OVGameSectionHeader>(
            UICollectionElementKindSectionHeader, kSmallHeaderIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<OVHeroDetailStorySectionHeader>(
            UICollectionElementKindSectionHeader, kStoryHeaderIdentifier);
        auto self = selfRef<OVHeroDetailGridPage>();
        // This controller owns the collection view; weak links back to it avoid a cycle that would
        // keep both alive.
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    }
    return collectionView_;
}

const OVGameGoodsCellModel* OVHeroDetailGridPage::sectionAt(NSInteger section) const {
    // The sign is tested before the cast to an unsigned type. With three sections, 0 to 2 pass
    // while -1 and 3 give null. The returned pointer is borrowed from dataArray_ and must not be
    // kept past a change of that array.
    if (section < 0 || static_cast<std::size_t>(section) >= dataArray_.size()) return nullptr;
    return dataArray_[static_cast<std::size_t>(section)].get();
}

Ref<UICollectionReusableView> OVHeroDetailGridPage::storyHeader(UICollectionView& collectionView,
                                                                const std::string& kind,
                                                                const NSIndexPath& indexPath) {
    auto header = std::static_pointer_cast<OVHeroDetailStorySectionHeader>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kStoryHeaderIdentifier, indexPath));
    const auto* section = sectionAt(indexPath.section());
    // The title is written on every call, the empty one included, because a reused header still
    // carries its former section's text.
    header->titleLabel()->setText(section ? section->title : std::string());
    return header;
}

NSInteger OVHeroDetailGridPage::numberOfSectionsInCollectionView(UICollectionView&) {
    return static_cast<NSInteger>(dataArray_.size());
}

NSInteger OVHeroDetailGridPage::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    const auto* record = sectionAt(section);
    // A null record counts as an empty section, which covers both an index out of range and a null
    // entry in the array.
    return record ? static_cast<NSInteger>(record->rowCount()) : 0;
}

std::optional<CGSize> OVHeroDetailGridPage::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                        UICollectionViewLayout&,
                                                                                        const NSIndexPath&) {
    return OVGameDeviceSizes::itemTileSize();
}

std::optional<UIEdgeInsets> OVHeroDetailGridPage::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&,
                                                                                             UICollectionViewLayout&,
                                                                                             NSInteger) {
    // Order is top, left, bottom, right: 10 points at the sides and none above or below, so rows
    // sit directly against the section header.
    return UIEdgeInsets{0, 10, 0, 10};
}

std::optional<CGFloat> OVHeroDetailGridPage::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 5;
}

std::optional<CGFloat> OVHeroDetailGridPage::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 5;
}

std::optional<CGSize> OVHeroDetailGridPage::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // A vertically scrolling flow layout uses only the height and stretches the header across the
    // grid, so the width can stay 0.
    return CGSize{0, OVGameDeviceSizes::pick(30, 35, 38)};
}
