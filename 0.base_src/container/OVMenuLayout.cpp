#include "container/OVMenuLayout.h"

#include "uikit/UICollectionView.h"

void OVMenuLayout::prepareLayout() {
    // The values are set before the inherited preparation uses them, and
    // only when they change (each change asks for another preparation).
    if (minimumInteritemSpacing() != 0) setMinimumInteritemSpacing(0);
    if (minimumLineSpacing() != 0) setMinimumLineSpacing(0);
    if (auto cv = collectionView(); cv && cv->bounds().height() != 0 && itemSize() != cv->bounds().size) {
        setItemSize(cv->bounds().size);
    }
    if (scrollDirection() != UICollectionViewScrollDirection::Horizontal) {
        setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    }
    UICollectionViewFlowLayout::prepareLayout();
}
