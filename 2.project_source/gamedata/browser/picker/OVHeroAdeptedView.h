/*
 * Holds the slots and the two blocks through which the owner hears of saving and deleting. Heroes
 * come in through setSelectedImages and are padded with blanks, so selectedImages() may hold more
 * entries than there are chosen heroes. The owner therefore needs its own list to know the real
 * count.
 */
#pragma once
// The footer of the favourite-hero picker: the chosen heroes in at least
// three slots (empty ones last), a save button and a tip.
#include <functional>
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVHeroModel;
class UICollectionView;

class OVHeroAdeptedView : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    // The fewest slots shown, not a limit: a longer list is drawn in full.
    static constexpr std::size_t kSlotCount = 3;

    const std::vector<Ref<OVHeroModel>>& selectedImages() const { return selectedImages_; }
    void setSelectedImages(std::vector<Ref<OVHeroModel>> heroes);
    void setTapForDeleteImage(std::function<void(const Ref<OVHeroModel>&)> block) { tapForDeleteImage_ = std::move(block); }
    void setTapForSave(std::function<void()> block) { tapForSave_ = std::move(block); }
    const Ref<UICollectionView>& herosView() const { return herosView_; }
    void saveClick();
    // Does nothing for a null hero, one without a name, or one that is not in the slots.
    void deleteImageWithModel(const Ref<OVHeroModel>& hero);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    void fillSlots();
    std::vector<Ref<OVHeroModel>> selectedImages_;
    std::function<void(const Ref<OVHeroModel>&)> tapForDeleteImage_;
    std::function<void()> tapForSave_;
    Ref<UICollectionView> herosView_;
};
