/*
 * Declares a page that is configured first and presented afterwards: the caller hands over the
 * heroes and a block, and viewDidLoad then builds the views that read them. It serves as data
 * source and layout delegate of its own grid, so the array must stay in step with what the grid
 * has loaded. The answer travels back through the block as an index into that same array.
 */
#pragma once
// A modal grid of the skins page's heroes, four a row; a tap hands back the
// hero's index and closes the grid, cancel closes it without a choice.
#include <functional>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVHeroModel;
class UIButton;
class UICollectionView;

class OVHasHeroListViewController : public OVBaseViewController,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegateFlowLayout {
public:
    // Set this before the page is presented: it replaces the array without reloading the grid.
    void setHasHeroArrays(std::vector<Ref<OVHeroModel>> heroes) { hasHeroArrays_ = std::move(heroes); }
    // May be left empty, in which case a tap just closes the page. The block runs before the
    // dismissal starts.
    void setDidSelectIndexBlock(std::function<void(NSInteger)> block) { didSelectIndexBlock_ = std::move(block); }
    // Null until viewDidLoad has run, as is the cancel button.
    const Ref<UICollectionView>& collectionView() const { return collectionView_; }
    const Ref<UIButton>& cancelBtn() const { return cancelBtn_; }

    void viewDidLoad() override;
    void cancelAction();

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    // Derived from the view's current width, so the tile side follows the page's size.
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                      const NSIndexPath&) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                           NSInteger) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                                   UICollectionViewLayout&,
                                                                                   NSInteger) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(UICollectionView&,
                                                                                        UICollectionViewLayout&,
                                                                                        NSInteger) override;

private:
    // Order matters, because the index handed to the block counts from the start of this array.
    std::vector<Ref<OVHeroModel>> hasHeroArrays_;
    std::function<void(NSInteger)> didSelectIndexBlock_;
    Ref<UICollectionView> collectionView_;
    Ref<UIButton> cancelBtn_;
};
