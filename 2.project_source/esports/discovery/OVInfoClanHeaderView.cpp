/*
 * Shows clubs in a sideways scrolling collection view that fills the whole view. setTeamData keeps
 * the list as given, refreshContent derives the sorted list from it and reloads, and the data
 * source and tap handler read only that sorted list, so a row means the same club in both.
 */
#include "esports/discovery/OVInfoClanHeaderView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "community/model/OVBattleModel.h"
#include "esports/discovery/OVInfoClanCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"

void OVInfoClanHeaderView::didInit() {
    OVView::didInit();
    addSubview(collectionView());
    makeConstraints(collectionView_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });
}

// An item is 70 high with insets of 10 above and below, so the strip needs 90 points of height.
// Three clubs take 10 + 3 * 45 + 2 * 20 + 10 = 195 points of width.
const Ref<UICollectionView>& OVInfoClanHeaderView::collectionView() {
    if (!collectionView_) {
        auto layout = New<UICollectionViewFlowLayout>();
        layout->setItemSize(CGSize{45, 70});
        layout->setMinimumLineSpacing(20);
        layout->setSectionInset(UIEdgeInsets{10, 10, 10, 10});
        layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
        collectionView_ = New<UICollectionView>(CGRect(), layout);
        collectionView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        collectionView_->setShowsHorizontalScrollIndicator(false);
        // A tap on the status bar scrolls to the top only when a single scroll view on screen
        // allows it, so the strip opts out in favour of the list.
        collectionView_->setScrollsToTop(false);
        // Weak references, because this view owns the collection view and strong ones would form a
        // cycle.
        collectionView_->setDelegate(weakSelf<OVInfoClanHeaderView>());
        collectionView_->setDataSource(weakSelf<OVInfoClanHeaderView>());
        collectionView_->registerClass<OVInfoClanCell>(kClanCellIdentifier);
    }
    return collectionView_;
}

void OVInfoClanHeaderView::setTeamData(const std::vector<Ref<OVBattleModel>>& clubs) {
    clanArray_ = clubs;
    refreshContent();
}

std::vector<Ref<OVBattleModel>> OVInfoClanHeaderView::sortedClubs(const std::vector<Ref<OVBattleModel>>& clubs) {
    std::vector<Ref<OVBattleModel>> sorted;
    // Nulls are dropped before sorting because the comparison reads `sort` through both pointers.
    // Values 5, null, 9, 5 become 9, 5, 5, with the two fives in their given order.
    for (const auto& club : clubs) {
        if (club) sorted.push_back(club);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Ref<OVBattleModel>& a, const Ref<OVBattleModel>& b) { return a->sort > b->sort; });
    return sorted;
}

void OVInfoClanHeaderView::refreshContent() {
    // The sorted list must be in place before the reload, which asks for the count and cells
    // again.
    dataArray_ = sortedClubs(clanArray_);
    collectionView()->reloadData();
}

Ref<UIView> OVInfoClanHeaderView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = OVView::hitTest(point, event);
    // Only a hit on the collection view itself is dropped; a hit on a cell or its content is
    // returned, so clubs stay tappable.
    return hit == collectionView_ ? nullptr : hit;
}

NSInteger OVInfoClanHeaderView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UICollectionViewCell> OVInfoClanHeaderView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                    const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVInfoClanCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kClanCellIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.item());
    if (cell && row < dataArray_.size()) cell->displayData(dataArray_[row]);
    return cell;
}

void OVInfoClanHeaderView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.item());
    // An unset block is checked first, since calling an empty std::function throws.
    if (clanClickBlock && row < dataArray_.size()) clanClickBlock(dataArray_[row]);
}
