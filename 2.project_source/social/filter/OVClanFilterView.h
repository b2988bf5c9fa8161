#pragma once
// The team filter of a league schedule: a dimmed panel with the teams as a
// grid of rounded name buttons, led by "所有战队" (no team id). A tap on
// another entry selects it alone and reports it; every tap hides the panel,
// as does a tap outside the buttons.
#include <functional>
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVEsportTeamModel;
class UICollectionView;

class OVClanFilterView : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kAllTeams = "所有战队";
    static constexpr const char* kCellIdentifier = "OVClanFilterCollectCell";

    explicit OVClanFilterView(const CGRect& frame = CGRect());

    // Lines of 4 entries (3 on a screen of 320 points or less), 40 points each, plus 20.
    static double gridHeightFor(std::size_t entries, double screenWidth);

    // Clears every team's selection and puts the selected "所有战队" first, into `teams` itself.
    void setDataArray(std::vector<Ref<OVEsportTeamModel>>& teams);
    const std::vector<Ref<OVEsportTeamModel>>& entries() const { return entries_; }
    void setDidTapForTeam(std::function<void(const Ref<OVEsportTeamModel>& team)> block) { didTapForTeam_ = std::move(block); }
    void setOtherPlaceClick(std::function<void()> block) { otherPlaceClick_ = std::move(block); }
    void showOrHide();
    void tapEntry(std::size_t index);
    const Ref<UICollectionView>& collectionView() const { return collectionView_; }
    double gridHeight() const { return gridHeight_; }

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                  const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                     UICollectionViewLayout& layout,
                                                                     const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    std::vector<Ref<OVEsportTeamModel>> entries_;
    std::function<void(const Ref<OVEsportTeamModel>& team)> didTapForTeam_;
    std::function<void()> otherPlaceClick_;
    Ref<UICollectionView> collectionView_;
    double gridHeight_ = 100;
};
