/*
 * Gives a collection view's delegate hooks for highlighting, selection and display. Every method
 * has a default body, so a delegate overrides just the ones it needs: the questions answer true
 * and the notifications do nothing.
 */
#pragma once
// What a collection view asks and tells its delegate (besides the
// scroll-view callbacks).
#include <string>

#include "uikit/NSIndexPath.h"
#include "uikit/UIScrollViewDelegate.h"

// Forward declarations are enough, because the methods take these types by reference only.
class UICollectionView;
class UICollectionViewCell;
class UICollectionReusableView;

// Deriving from the scroll-view delegate lets one object receive both sets of callbacks.
class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool collectionViewShouldHighlightItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                              const NSIndexPath& /*indexPath*/) {
        // Without an override no item is refused; an override can refuse single items by their
        // index path.
        return true;
    }
    virtual void collectionViewDidHighlightItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                           const NSIndexPath& /*indexPath*/) {}
    virtual void collectionViewDidUnhighlightItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                             const NSIndexPath& /*indexPath*/) {}
    virtual bool collectionViewShouldSelectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                           const NSIndexPath& /*indexPath*/) {
        return true;
    }
    virtual void collectionViewDidSelectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                        const NSIndexPath& /*indexPath*/) {}
    // Separate from the question about selecting, so a delegate can allow an item to be selected
    // and still refuse to let it go.
    virtual bool collectionViewShouldDeselectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                             const NSIndexPath& /*indexPath*/) {
        return true;
    }
    virtual void collectionViewDidDeselectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                          const NSIndexPath& /*indexPath*/) {}
    // The cell comes as a plain reference, which gives the delegate no ownership of it.
    virtual void collectionViewWillDisplayCell(UICollectionView& /*collectionView*/, UICollectionViewCell& /*cell*/,
                                               const NSIndexPath& /*indexPath*/) {}
    virtual void collectionViewDidEndDisplayingCell(UICollectionView& /*collectionView*/,
                                                    UICollectionViewCell& /*cell*/, const NSIndexPath& /*indexPath*/) {}
    // The kind tells headers from footers; compare it with the UICollectionElementKindSection
    // constants.
    virtual void collectionViewWillDisplaySupplementaryView(UICollectionView& /*collectionView*/,
                                                            UICollectionReusableView& /*view*/,
                                                            const std::string& /*kind*/,
                                                            const NSIndexPath& /*indexPath*/) {}
};
