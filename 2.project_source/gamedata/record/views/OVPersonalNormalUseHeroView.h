#pragma once
// A horizontally scrolling strip of hero tiles (60 × 90): an item is either
// a bundle picture's name (the tile shows only that picture) or a hero of
// the game database (its icon and name). An empty strip shows its tip.
#include <string>
#include <variant>
#include <vector>

#include "base/OVView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class OVHeroModel;
class OVPersonalNormalUseHeroView;
class UIActivityIndicatorView;
class UICollectionView;
class UIColor;
class UILabel;

using OVNormalUseHeroItem = std::variant<std::string, Ref<OVHeroModel>>;

class OVPersonalNormalUseHeroViewDelegate {
public:
    virtual ~OVPersonalNormalUseHeroViewDelegate() = default;
    virtual void personalNormalUseHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroView&, const OVNormalUseHeroItem&) {}
    virtual void personalNormalUseHeroViewTipTap(OVPersonalNormalUseHeroView&) {}
};

class OVPersonalNormalUseHeroView : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "OVNormalUseHeroCell";

    using OVView::OVView;

    // The text shown when nothing was played (the main bundle's text of that key).
    static std::string defaultTipText();

    void setDelegate(Weak<OVPersonalNormalUseHeroViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<OVNormalUseHeroItem>& normalUseHeros() const { return items_; }
    void setNormalUseHeros(std::vector<OVNormalUseHeroItem> items);
    void setTitleColor(const Ref<UIColor>& color);

    void showHud();
    void hideHud();
    bool isAnimal() const;

    void setTipTextDefault();
    void setTipText(const std::string& text);
    void showTipWithDefault();
    void showTipWithText(const std::string& text);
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
    std::vector<OVNormalUseHeroItem> items_;
    Weak<OVPersonalNormalUseHeroViewDelegate> delegate_;
    Ref<UIColor> titleColor_;
    Ref<UICollectionView> collectionView_;
    Ref<UILabel> tipLabel_;
    Ref<UIActivityIndicatorView> indicatorView_;
};
