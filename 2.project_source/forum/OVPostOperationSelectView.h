#pragma once
// The menu a content page opens from its "more" button: a dark band of
// tiles, four a row. The sheet knows nothing about the operations: a tap on a
// tile runs that tile's action, and any tap on the sheet hides it.
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVOperationModel;
class UICollectionView;

class OVPostOperationSelectView : public OVView,
                                  public UICollectionViewDataSource,
                                  public UICollectionViewDelegateFlowLayout {
public:
    using OVView::OVView;

    const std::vector<Ref<OVOperationModel>>& dataArray() const { return dataArray_; }
    void setDataArray(std::vector<Ref<OVOperationModel>> models);
    Ref<UICollectionView> collectionView();
    void hide();

    // The band's height for n tiles: rows × 95 + 20.
    static CGFloat gridHeightForCount(std::size_t count);

    void layoutSubviews() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& collectionView,
                                                                           UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    std::vector<Ref<OVOperationModel>> dataArray_;
    Ref<UICollectionView> collectionView_;
};
