#pragma once
// A carousel of item views standing on a ring seen from the front: the
// current item in front and largest, the others turned away around the ring
// (smaller, dimmer and behind). A horizontal drag turns the ring; it settles
// on the nearest item. The data source gives the item views (handing back a
// view to reuse) and placeholder views that fill the ring when there are few
// items.
#include <functional>
#include <vector>

#include "uikit/NSIndexPath.h"
#include "uikit/UIView.h"

class RotaryCarouselView;
class UIPanGestureRecognizer;

class RotaryCarouselDataSource {
public:
    virtual ~RotaryCarouselDataSource() = default;
    virtual NSInteger numberOfItemsInCarousel(RotaryCarouselView& carousel) = 0;
    // `reusing` is a view this carousel made before and no longer shows, or null.
    virtual Ref<UIView> carouselViewForItemAtIndex(RotaryCarouselView& carousel, NSInteger index,
                                                   const Ref<UIView>& reusing) = 0;
    virtual NSInteger numberOfPlaceholdersInCarousel(RotaryCarouselView& /*carousel*/) { return 0; }
    virtual Ref<UIView> carouselPlaceholderViewAtIndex(RotaryCarouselView& /*carousel*/, NSInteger /*index*/,
                                                       const Ref<UIView>& reusing) {
        return reusing;
    }
};

class RotaryCarouselView : public UIView {
public:
    explicit RotaryCarouselView(const CGRect& frame = CGRect()) : UIView(frame) {}

    void setDataSource(Weak<RotaryCarouselDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    // Asks the data source again; the current item stays when it still exists.
    void reloadData();

    // The ring's radius and the spacing of the items as factors of their
    // defaults (1).
    double radiusFactor() const { return radiusFactor_; }
    void setRadiusFactor(double factor);
    double spacingFactor() const { return spacingFactor_; }
    void setSpacingFactor(double factor);
    // Share of the drag's speed kept while the ring turns on (0 ... 1).
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }

    NSInteger numberOfItems() const { return static_cast<NSInteger>(itemViews_.size()); }
    NSInteger currentItemIndex() const;
    void scrollToItemAtIndex(NSInteger index);
    // The views shown for the items and the placeholders, in order.
    const std::vector<Ref<UIView>>& itemViews() const { return itemViews_; }
    const std::vector<Ref<UIView>>& placeholderViews() const { return placeholderViews_; }
    // Where an item stands on the ring now: its angle from the front
    // (radians) and the scale it is drawn at.
    double angleOfItem(NSInteger index) const;

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void handlePan(UIPanGestureRecognizer& pan);
    std::size_t ringSize() const { return itemViews_.size() + placeholderViews_.size(); }

    Weak<RotaryCarouselDataSource> dataSource_;
    std::vector<Ref<UIView>> itemViews_;
    std::vector<Ref<UIView>> placeholderViews_;
    double offset_ = 0;  // the ring's turn, in items
    double panStartOffset_ = 0;
    double radiusFactor_ = 1;
    double spacingFactor_ = 1;
    double decelerationRate_ = 0.95;
};
