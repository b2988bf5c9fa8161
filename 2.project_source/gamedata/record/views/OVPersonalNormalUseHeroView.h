#pragma once
// A horizontally scrolling strip of hero tiles (60 × 90): an item is either
// a bundle picture's name (the tile shows only that picture) or a hero of
// the game database (its icon and name). An empty strip shows its tip.
#include <string>
#include <variant>
#include <vector>

#include "gamedata/record/views/OVRecordItemStrip.h"

class OVHeroModel;
class OVPersonalNormalUseHeroView;
class UICollectionView;

using OVNormalUseHeroItem = std::variant<std::string, Ref<OVHeroModel>>;

class OVPersonalNormalUseHeroViewDelegate {
public:
    virtual ~OVPersonalNormalUseHeroViewDelegate() = default;
    virtual void personalNormalUseHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroView&, const OVNormalUseHeroItem&) {}
    virtual void personalNormalUseHeroViewTipTap(OVPersonalNormalUseHeroView&) {}
};

class OVPersonalNormalUseHeroView : public OVRecordItemStrip {
public:
    static constexpr const char* kCellIdentifier = "OVNormalUseHeroCell";

    using OVRecordItemStrip::OVRecordItemStrip;

    // The text shown when nothing was played (the main bundle's text of that key).
    static std::string defaultTipText();

    void setDelegate(Weak<OVPersonalNormalUseHeroViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<OVNormalUseHeroItem>& normalUseHeros() const { return items_; }
    void setNormalUseHeros(std::vector<OVNormalUseHeroItem> items);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;
    std::string defaultTip() const override { return defaultTipText(); }
    void tipTapped() override;

private:
    std::vector<OVNormalUseHeroItem> items_;
    Weak<OVPersonalNormalUseHeroViewDelegate> delegate_;
};
