#pragma once
// A table row of up to two video tiles side by side (the league news lists
// show their videos with it). A tap on a tile hands its item to
// tapForVideoDetail.
#include <functional>
#include <vector>

#include "base/OVBaseCell.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVInformationModel;
class UICollectionView;

class OVInfoNewVideoCell : public OVBaseCell, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    using TapHandler = std::function<void(const Ref<OVInformationModel>& video)>;
    static constexpr const char* kVideoCellIdentifier = "OVInfoVideoCell";

    using OVBaseCell::OVBaseCell;

    // ((W - 30) / 2 - 10) * 9 / 16 + 40 + 7, in single precision.
    static float cellHeight();

    const std::vector<Ref<OVInformationModel>>& dataArray() const { return dataArray_; }
    void setDataArray(std::vector<Ref<OVInformationModel>> videos);
    const TapHandler& tapForVideoDetail() const { return tapForVideoDetail_; }
    void setTapForVideoDetail(TapHandler handler) { tapForVideoDetail_ = std::move(handler); }
    const Ref<UICollectionView>& collectionView() const { return collectionView_; }

    void setupLayout() override;
    void layoutSubviews() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

private:
    std::vector<Ref<OVInformationModel>> dataArray_;
    TapHandler tapForVideoDetail_;
    Ref<UICollectionView> collectionView_;
};
