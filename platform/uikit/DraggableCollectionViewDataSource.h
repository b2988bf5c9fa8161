#pragma once
// The data source of a collection view with a draggable flow layout: besides
// the ordinary questions it is asked whether an item may be dropped at a
// place. (Whether it may be picked up at all is the ordinary
// collectionViewCanMoveItemAtIndexPath; the drop is reported through
// collectionViewMoveItemAtIndexPath.)
#include "uikit/UICollectionViewDataSource.h"

class DraggableCollectionViewDataSource : public UICollectionViewDataSource {
public:
    virtual bool collectionViewCanMoveItemAtIndexPathToIndexPath(UICollectionView& /*collectionView*/,
                                                                 const NSIndexPath& /*from*/,
                                                                 const NSIndexPath& /*to*/) {
        return true;
    }
};
