#pragma once
// The picture panel of the thread editor (and the forum's reply bar): the
// picked pictures in a horizontal grid, each with a delete badge, followed by
// an add tile while fewer than nine are picked. It keeps only what it shows;
// taps go to the host, whose own list the indexes address.
#include <functional>
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVPostImageSelectCell;
class UICollectionView;
class UIImage;

class OVPostImageSelectView : public OVView,
                              public UICollectionViewDataSource,
                              public UICollectionViewDelegateFlowLayout {
public:
    static constexpr std::size_t kMaxImageTiles = 9;

    OVPostImageSelectView();

    void setAddImageClickBlock(std::function<void()> block) { addImageClickBlock_ = std::move(block); }
    void setClickImageAtIndex(std::function<void(NSInteger)> block) { clickImageAtIndex_ = std::move(block); }
    void setDeleteImageAtIndex(std::function<void(NSInteger)> block) { deleteImageAtIndex_ = std::move(block); }

    const Ref<UICollectionView>& collectionView() const { return collectionView_; }
    // The picked pictures followed by the add tile.
    const std::vector<Ref<UIImage>>& images() const { return images_; }
    // The picked pictures; empty when only the add tile is there.
    std::vector<Ref<UIImage>> selectedImages() const;
    void setSelectedImages(const std::vector<Ref<UIImage>>& images);

    bool isAddTileAtRow(NSInteger row) const;
    void deleteImageCell(const Ref<OVPostImageSelectCell>& cell);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

    void layoutSubviews() override;

    // The add tile's picture ("post_image_add.png" tinted 0x767f87), made anew.
    static Ref<UIImage> addTileImage();

protected:
    void didInit() override;

private:
    std::vector<Ref<UIImage>> images_;
    Ref<UICollectionView> collectionView_;
    std::function<void()> addImageClickBlock_;
    std::function<void(NSInteger)> clickImageAtIndex_;
    std::function<void(NSInteger)> deleteImageAtIndex_;
};
