#pragma once
// A horizontally scrolling strip of skins, each a card over its name, with
// an empty-list text and a busy indicator. An item is a skin of the game
// database or the name of a bundle picture.
#include <string>
#include <variant>
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVPersonalHasSkinView;
class OVSkinOfHeroModel;
class UIActivityIndicatorView;
class UICollectionView;
class UIColor;
class UILabel;

using OVHasSkinItem = std::variant<std::string, Ref<OVSkinOfHeroModel>>;

class OVPersonalHasSkinViewDelegate {
public:
    virtual ~OVPersonalHasSkinViewDelegate() = default;
    virtual void personalHasSkinViewDidSelectSkinModel(OVPersonalHasSkinView&, const OVHasSkinItem&) {}
    virtual void personalHasSkinViewTipTap(OVPersonalHasSkinView&) {}
};

class OVPersonalHasSkinView : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "OVHasSkinCell";
    static constexpr const char* kDefaultTipText = "没有查询到已经拥有的皮肤!";

    using OVView::OVView;

    // The size of a card by device class: 100 × 175, 117 × 201 on a 4.7-inch
    // phone, 129 × 219 on a 5.5-inch one.
    static CGSize itemSize();

    void setDelegate(Weak<OVPersonalHasSkinViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<OVHasSkinItem>& hasSkins() const { return items_; }
    void setHasSkins(std::vector<OVHasSkinItem> items);
    void setTitleColor(const Ref<UIColor>& color);
    const Ref<UIColor>& titleColor() const { return titleColor_; }

    void showHud();
    void hideHud();
    bool isAnimal() const;

    void setTipText(const std::string& text);
    void setTipTextDefault();
    void showTipWithText(const std::string& text);
    void showTipWithDefault();
    void showtip();
    void hidetip();

    const Ref<UICollectionView>& collectionView() const { return collectionView_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UIActivityIndicatorView>& indicatorView() const { return indicatorView_; }

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    std::vector<OVHasSkinItem> items_;
    Weak<OVPersonalHasSkinViewDelegate> delegate_;
    Ref<UIColor> titleColor_;
    Ref<UICollectionView> collectionView_;
    Ref<UILabel> tipLabel_;
    Ref<UIActivityIndicatorView> indicatorView_;
};
