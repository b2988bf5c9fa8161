/*
 * Makes one object both the table cell and the data source and layout delegate of the strip inside
 * it, so the strip's callbacks read the cell's own list and colour. An owner hands over the bans
 * with setTeamData or setBanListData, chooses the side with useLeftMainColor and may set a block
 * to hear of taps. These three setters reload the strip, so they can be called again when the cell
 * is reused for another team.
 */
#pragma once
// The heroes one team banned in one round: "BAN LIST" with the team's name,
// and a sideways row of hero pictures with their names framed and lettered
// in the team's side colour. Names and pictures come from the local game
// database, never from the server's ban entry; a tap reports the hero.
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVEsportTeamMatchOffDataBanListModel;
class OVEsportTeamMatchOffDataModel;
class OVHeroModel;
class UICollectionView;
class UIColor;
class UILabel;

class OVEsportGameOffDataBanCell : public OVBaseCell,
                                   public UICollectionViewDataSource,
                                   public UICollectionViewDelegateFlowLayout {
public:
    using ClickHeroBlock = std::function<void(const Ref<OVHeroModel>& hero)>;

    explicit OVEsportGameOffDataBanCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                        std::string reuseIdentifier = "");

    // The side of a hero picture: 50 points, scaled up on the two larger
    // phones.
    static float iconSize();
    // The 50 is the 40-point title line plus the 10 points below the strip in setupLayout, and the
    // 20 is a tile's height beyond its width. Icons of 50 points give 120. It has to change
    // together with those constraints.
    static float cellHeight() { return iconSize() + 20 + 50; }

    void setupLayout() override;

    void setTeamData(const OVEsportTeamMatchOffDataModel& team);
    void setBanListData(std::vector<Ref<OVEsportTeamMatchOffDataBanListModel>> bans, const std::string& teamName);
    // Red for the first team, blue for the second.
    void useLeftMainColor(bool left);

    const ClickHeroBlock& clickHeroBlock() const { return clickHeroBlock_; }
    // Held until replaced or until the cell goes away; a block that captures a strong reference to
    // whoever owns the cell would form a cycle.
    void setClickHeroBlock(ClickHeroBlock block) { clickHeroBlock_ = std::move(block); }

    // The three view accessors create their view on first call, which is why they are not const.
    const Ref<UILabel>& banTitleLabel();
    const Ref<UILabel>& banTeamLabel();
    const Ref<UICollectionView>& collectionView();
    const std::vector<Ref<OVEsportTeamMatchOffDataBanListModel>>& banArray() const { return banArray_; }
    // Null until setupLayout or useLeftMainColor has run.
    const Ref<UIColor>& mainColor() const { return mainColor_; }

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                     UICollectionViewLayout& layout,
                                                                     const NSIndexPath& indexPath) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& collectionView,
                                                                           UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& collectionView,
                                                                                   UICollectionViewLayout& layout,
                                                                                   NSInteger section) override;
    std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        UICollectionView& collectionView, UICollectionViewLayout& layout, NSInteger section) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                                              UICollectionViewLayout& layout,
                                                                              NSInteger section) override;

private:
    Ref<UILabel> banTitleLabel_;
    Ref<UILabel> banTeamLabel_;
    Ref<UICollectionView> collectionView_;
    // May contain null entries, which are kept so that a tile's index is also its index here.
    std::vector<Ref<OVEsportTeamMatchOffDataBanListModel>> banArray_;
    Ref<UIColor> mainColor_;
    ClickHeroBlock clickHeroBlock_;
};
