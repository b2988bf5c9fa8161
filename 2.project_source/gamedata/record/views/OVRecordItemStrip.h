#pragma once
// A horizontally scrolling strip of item cards with a tip shown while it holds
// nothing (a tap on the tip is passed on) and a busy indicator in its middle.
// Subclasses register their card and answer the collection view.
#include <cstddef>
#include <string>

#include "base/OVView.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"

class UICollectionView;
class UIColor;
class UIFont;
class UILabel;

class OVRecordItemStrip : public OVView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    using OVView::OVView;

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

protected:
    struct Look {
        CGSize itemSize;
        Ref<UIFont> tipFont;
        UIActivityIndicatorViewStyle indicatorStyle;
    };
    // Builds the strip, its hidden tip (with the default text) and indicator.
    void buildStrip(const Look& look);
    // The tip shows when there is nothing to show; the count goes back to the collection view.
    NSInteger itemCountShowingTip(std::size_t count);

    virtual std::string defaultTip() const = 0;
    virtual void tipTapped() = 0;

private:
    Ref<UIColor> titleColor_;
    Ref<UICollectionView> collectionView_;
    Ref<UILabel> tipLabel_;
    Ref<UIActivityIndicatorView> indicatorView_;
};
