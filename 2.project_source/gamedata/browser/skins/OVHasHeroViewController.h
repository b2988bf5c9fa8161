/*
 * Declares a page that serves as its own carousel data source, strip data source and strip
 * delegate, so the ring and the strip both ask this one object for their content. The owner hands
 * over the heroes and the origin flag through plain setters. The page keeps the chosen hero's
 * position and that hero's skins as shared state, from which the callbacks of both views can be
 * answered. Read-only getters expose the views and the state.
 */
#pragma once
// The skins of one hero at a time as cards on a turning ring, over a strip of
// round hero icons that chooses the hero (hidden with fewer than two heroes;
// an arrow then opens a grid of the heroes). Every skin the database lists
// for the hero is shown.
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/RotaryCarouselView.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

// Forward declarations are enough here because these types appear only inside Ref or as
// references; code that calls into them must include their full headers.
class OVHeroFlowLayout;
class OVHeroModel;
class OVSkinOfHeroModel;
class UICollectionView;
class UIImageView;

class OVHasHeroViewController : public OVBaseViewController,
                                public RotaryCarouselDataSource,
                                public UICollectionViewDataSource,
                                public UICollectionViewDelegateFlowLayout {
public:
    static constexpr int kSkinLabelTag = 1001;
    static constexpr int kSkinImageTag = 1002;

    // Takes the list by value and moves it in, so a caller that passes a temporary pays for no
    // copy. It only stores: a list set later does not by itself reload the ring or the strip.
    void setHasHeroArrays(std::vector<Ref<OVHeroModel>> heroes) { hasHeroArrays_ = std::move(heroes); }
    const std::vector<Ref<OVHeroModel>>& hasHeroArrays() const { return hasHeroArrays_; }
    void setFromHeroDetail(bool on) { fromHeroDetail_ = on; }
    bool fromHeroDetail() const { return fromHeroDetail_; }

    void viewDidLoad() override;
    // The getters return references to the members, so a caller that must keep the view beyond the
    // page's life should copy the Ref.
    const Ref<RotaryCarouselView>& topCollectionView() const { return topCollectionView_; }
    const Ref<UICollectionView>& bottomCollectionView() const { return bottomCollectionView_; }
    const Ref<UIImageView>& arrowImgView() const { return arrowImgView_; }
    const std::vector<Ref<OVSkinOfHeroModel>>& heroSkinArray() const { return heroSkinArray_; }
    NSInteger selectedIndex() const { return selectedIndex_; }
    bool hidenBottom() const { return hidenBottom_; }
    // The size of a skin card on this screen.
    CGSize cardSize() const;

    void showHeroAtIndex(NSInteger index);
    void printCurrentCard();
    void revealGesture();

    // RotaryCarouselDataSource
    NSInteger numberOfItemsInCarousel(RotaryCarouselView& carousel) override;
    Ref<UIView> carouselViewForItemAtIndex(RotaryCarouselView& carousel, NSInteger index,
                                           const Ref<UIView>& reusing) override;
    NSInteger numberOfPlaceholdersInCarousel(RotaryCarouselView& carousel) override;
    Ref<UIView> carouselPlaceholderViewAtIndex(RotaryCarouselView& carousel, NSInteger index,
                                               const Ref<UIView>& reusing) override;

    // The strip
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    // As in UIKit, the offset behind the pointer is where the scroll will come to rest, and the
    // delegate may overwrite it.
    void scrollViewWillEndDragging(UIScrollView& scrollView, CGPoint velocity, CGPoint* targetContentOffset) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    // UIKit sends no end of deceleration when decelerate is false, so the end of a scroll can
    // arrive through either of these two callbacks.
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;

private:
    void centreStripItem(NSInteger item, bool animated);

    std::vector<Ref<OVHeroModel>> hasHeroArrays_;
    bool fromHeroDetail_ = false;
    Ref<RotaryCarouselView> topCollectionView_;
    Ref<UICollectionView> bottomCollectionView_;
    Ref<OVHeroFlowLayout> stripLayout_;
    Ref<UIImageView> arrowImgView_;
    std::vector<Ref<OVSkinOfHeroModel>> heroSkinArray_;
    NSInteger selectedIndex_ = 0;
    bool hidenBottom_ = false;
};
