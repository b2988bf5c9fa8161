#pragma once
// The horizontal strip of clubs above the club timeline, the greatest `sort`
// first. A touch on the strip's background (between and around the clubs)
// passes through to the table underneath.
#include <functional>
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVBattleModel;
class UICollectionView;

class OVInfoClanHeaderView : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static constexpr const char* kClanCellIdentifier = "clanCellIdentifier";

    using OVView::OVView;

    const Ref<UICollectionView>& collectionView();
    const std::vector<Ref<OVBattleModel>>& clanArray() const { return clanArray_; }
    const std::vector<Ref<OVBattleModel>>& dataArray() const { return dataArray_; }
    std::function<void(const Ref<OVBattleModel>& club)> clanClickBlock;

    // The clubs the strip shows: the greatest `sort` first, equal ones in
    // the given order; null entries left out.
    static std::vector<Ref<OVBattleModel>> sortedClubs(const std::vector<Ref<OVBattleModel>>& clubs);
    void setTeamData(const std::vector<Ref<OVBattleModel>>& clubs);
    void refreshContent();

    Ref<UIView> hitTest(CGPoint point, UIEvent* event) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    Ref<UICollectionView> collectionView_;
    std::vector<Ref<OVBattleModel>> clanArray_;
    std::vector<Ref<OVBattleModel>> dataArray_;
};
