#pragma once
// A scrolling view of items placed by a layout object.
//
// layoutSubviews asks the layout (prepared once after each invalidation) for
// the attributes of what intersects the bounds and shows exactly those
// elements: an item leaving goes to the reuse pool of its identifier
// (DidEndDisplayingCell), an item coming in is asked of the data source
// (WillDisplayCell); supplementary views likewise. Dequeued views get
// prepareForReuse(). Reloads, inserts, deletes and moves recount the data
// and ask again for every visible element at the next layout (not
// animated). With dragging on (setDraggable) and a
// DraggableCollectionViewFlowLayout, a long press picks an item up and the
// finger moves it.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "uikit/NSIndexPath.h"
#include "uikit/NSIndexSet.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"
#include "uikit/UICollectionViewLayout.h"
#include "uikit/UIScrollView.h"

class UILongPressGestureRecognizer;

using UICollectionViewScrollPosition = std::uint32_t;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionNone = 0;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionTop = 1 << 0;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionCenteredVertically = 1 << 1;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionBottom = 1 << 2;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionLeft = 1 << 3;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionCenteredHorizontally = 1 << 4;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionRight = 1 << 5;

class UICollectionView : public UIScrollView {
public:
    using CellFactory = std::function<Ref<UICollectionViewCell>()>;
    using ViewFactory = std::function<Ref<UICollectionReusableView>()>;

    UICollectionView(const CGRect& frame, Ref<UICollectionViewLayout> layout);
    ~UICollectionView() override;

    const Ref<UICollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(const Ref<UICollectionViewLayout>& layout, bool animated = false);
    Ref<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(Weak<UICollectionViewDataSource> dataSource);
    Ref<UICollectionViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the scroll-view delegate.
    void setDelegate(const Weak<UICollectionViewDelegate>& delegate);
    const Ref<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const Ref<UIView>& view);

    // --- Reuse ----------------------------------------------------------------
    void registerClass(CellFactory factory, const std::string& reuseIdentifier);
    template <class Cell>
    void registerClass(const std::string& reuseIdentifier) {
        registerClass([] { return New<Cell>(CGRect()); }, reuseIdentifier);
    }
    // By the class's registered name (ClassRegistry); false when unknown.
    bool registerClassNamed(const std::string& className, const std::string& reuseIdentifier);
    void registerClassForSupplementaryViewOfKind(ViewFactory factory, const std::string& kind,
                                                 const std::string& reuseIdentifier);
    template <class View>
    void registerClassForSupplementaryViewOfKind(const std::string& kind, const std::string& reuseIdentifier) {
        registerClassForSupplementaryViewOfKind([] { return New<View>(CGRect()); }, kind, reuseIdentifier);
    }
    // A pooled view (prepareForReuse called) or a new one of the registered
    // class, sized for the element. An unregistered identifier with an empty
    // pool is a programming error (std::logic_error).
    Ref<UICollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier,
                                                                     const NSIndexPath& indexPath);
    Ref<UICollectionReusableView> dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                         const std::string& reuseIdentifier,
                                                                         const NSIndexPath& indexPath);

    // --- Data -----------------------------------------------------------------
    void reloadData();
    void reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths);
    void reloadSections(const NSIndexSet& sections);
    void insertItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths);
    void deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths);
    void insertSections(const NSIndexSet& sections);
    void deleteSections(const NSIndexSet& sections);
    void moveItemAtIndexPath(const NSIndexPath& from, const NSIndexPath& to);
    // Runs the updates, then the completion on the next turn of the run loop.
    void performBatchUpdates(const std::function<void()>& updates, const std::function<void(bool)>& completion);

    NSInteger numberOfSections();
    NSInteger numberOfItemsInSection(NSInteger section);

    // --- Geometry and visible elements (lay out first) ------------------------
    Ref<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath);
    Ref<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryElementOfKind(const std::string& kind,
                                                                                       const NSIndexPath& indexPath);
    // The item under a point of the content.
    std::optional<NSIndexPath> indexPathForItemAtPoint(CGPoint point);
    std::optional<NSIndexPath> indexPathForCell(const UICollectionViewCell& cell) const;
    Ref<UICollectionViewCell> cellForItemAtIndexPath(const NSIndexPath& indexPath);
    std::vector<Ref<UICollectionViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleItems();
    Ref<UICollectionReusableView> supplementaryViewForElementKind(const std::string& kind, const NSIndexPath& indexPath);
    void scrollToItemAtIndexPath(const NSIndexPath& indexPath, UICollectionViewScrollPosition position, bool animated);

    // --- Selection ------------------------------------------------------------
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
    std::vector<NSIndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    // In code: no delegate calls.
    void selectItemAtIndexPath(const NSIndexPath& indexPath, bool animated, UICollectionViewScrollPosition position);
    void deselectItemAtIndexPath(const NSIndexPath& indexPath, bool animated);

    // --- Dragging to reorder --------------------------------------------------
    bool isDraggable() const { return draggable_; }
    void setDraggable(bool on);

    // --- Driver hooks ---------------------------------------------------------
    // A finger tap on an item: highlight, unhighlight, then selection with
    // the delegate calls in the platform's order. False when the item does
    // not exist or selection is off.
    bool simulateTapItem(const NSIndexPath& indexPath);
    // Long press on `from`, move over `to`, lift (draggable layouts only).
    // False when nothing was picked up.
    bool simulateDragItem(const NSIndexPath& from, const NSIndexPath& to);

    void layoutSubviews() override;
    void touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;

    // How many views the collection view has made itself (registered
    // classes), for tests of reuse.
    std::size_t createdViewCount() const { return createdViews_; }

protected:
    void didInit() override;
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(CGSize oldSize) override;

private:
    using SupplementaryKey = std::pair<std::string, NSIndexPath>;

    void invalidateData();
    void prepareData();
    void dropVisible(const std::function<bool(const NSIndexPath&)>& which);
    void dropVisible(const std::function<bool(const NSIndexPath&)>& cells,
                     const std::function<bool(const SupplementaryKey&)>& views);
    void enqueueCell(const NSIndexPath& indexPath, const Ref<UICollectionViewCell>& cell);
    void enqueueSupplementary(const Ref<UICollectionReusableView>& view);
    bool validIndexPath(const NSIndexPath& indexPath);
    void setItemSelected(const NSIndexPath& indexPath, bool selected);
    void setItemHighlighted(const NSIndexPath& indexPath, bool highlighted);
    void userTap(const NSIndexPath& indexPath);
    std::optional<NSIndexPath> itemAtTouch(const std::vector<Ref<UITouch>>& touches) const;
    void handleLongPress(UILongPressGestureRecognizer& press);

    Ref<UICollectionViewLayout> layout_;
    Weak<UICollectionViewDataSource> dataSource_;
    Weak<UICollectionViewDelegate> delegate_;
    Ref<UIView> backgroundView_;

    bool countsValid_ = false;
    std::vector<NSInteger> counts_;

    std::map<NSIndexPath, Ref<UICollectionViewCell>> visibleCells_;
    std::map<SupplementaryKey, Ref<UICollectionReusableView>> visibleSupplementary_;
    std::unordered_map<std::string, std::vector<Ref<UICollectionViewCell>>> cellPool_;
    std::unordered_map<std::string, CellFactory> cellFactories_;
    std::unordered_map<std::string, std::vector<Ref<UICollectionReusableView>>> viewPool_;  // key: kind + '\n' + id
    std::unordered_map<std::string, ViewFactory> viewFactories_;
    std::unordered_map<const UICollectionReusableView*, std::string> viewKinds_;
    std::size_t createdViews_ = 0;

    std::set<NSIndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::optional<NSIndexPath> touchedItem_;
    bool draggable_ = false;
    Ref<UILongPressGestureRecognizer> longPress_;
};
