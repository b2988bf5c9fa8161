#pragma once
// What a collection view asks its data source.
#include <string>

#include "core/NSObject.h"
#include "uikit/NSIndexPath.h"

class UICollectionView;
class UICollectionViewCell;
class UICollectionReusableView;

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;
    virtual NSInteger numberOfSectionsInCollectionView(UICollectionView& /*collectionView*/) { return 1; }
    virtual NSInteger collectionViewNumberOfItemsInSection(UICollectionView& /*collectionView*/,
                                                           NSInteger /*section*/) {
        return 0;
    }
    // Null makes the collection view show an empty cell (and log the fault).
    virtual Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                                           const NSIndexPath& /*indexPath*/) {
        return nullptr;
    }
    // Null shows nothing there.
    virtual Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& /*collectionView*/, const std::string& /*kind*/, const NSIndexPath& /*indexPath*/) {
        return nullptr;
    }
    virtual bool collectionViewCanMoveItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                      const NSIndexPath& /*indexPath*/) {
        return false;
    }
    virtual void collectionViewMoveItemAtIndexPath(UICollectionView& /*collectionView*/, const NSIndexPath& /*from*/,
                                                   const NSIndexPath& /*to*/) {}
};
