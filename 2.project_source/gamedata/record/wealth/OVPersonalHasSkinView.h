#pragma once
// A horizontally scrolling strip of skins, each a card over its name, with
// an empty-list text and a busy indicator. An item is a skin of the game
// database or the name of a bundle picture.
#include <string>
#include <variant>
#include <vector>

#include "gamedata/record/views/OVRecordItemStrip.h"

class OVPersonalHasSkinView;
class OVSkinOfHeroModel;
class UICollectionView;

using OVHasSkinItem = std::variant<std::string, Ref<OVSkinOfHeroModel>>;

class OVPersonalHasSkinViewDelegate {
public:
    virtual ~OVPersonalHasSkinViewDelegate() = default;
    virtual void personalHasSkinViewDidSelectSkinModel(OVPersonalHasSkinView&, const OVHasSkinItem&) {}
    virtual void personalHasSkinViewTipTap(OVPersonalHasSkinView&) {}
};

class OVPersonalHasSkinView : public OVRecordItemStrip {
public:
    static constexpr const char* kCellIdentifier = "OVHasSkinCell";
    static constexpr const char* kDefaultTipText = "没有查询到已经拥有的皮肤!";

    using OVRecordItemStrip::OVRecordItemStrip;

    // The size of a card by device class: 100 × 175, 117 × 201 on a 4.7-inch
    // phone, 129 × 219 on a 5.5-inch one.
    static CGSize itemSize();

    void setDelegate(Weak<OVPersonalHasSkinViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<OVHasSkinItem>& hasSkins() const { return items_; }
    void setHasSkins(std::vector<OVHasSkinItem> items);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;
    std::string defaultTip() const override { return kDefaultTipText; }
    void tipTapped() override;

private:
    std::vector<OVHasSkinItem> items_;
    Weak<OVPersonalHasSkinViewDelegate> delegate_;
};
