/*
 * Gives a grid screen its collection view, cell registration and default answers for data and a
 * two-column layout. viewDidLoad builds the view, registers the cells and hands the view to
 * controls_; after that the item count comes from dataArray_ and the cells from cellIdentifier_.
 * Cell class names and identifiers must be set before viewDidLoad, which reads them once to
 * register them.
 */
#include "list/OVBaseCollectionMoreViewController.h"

#include "core/Log.h"
#include "uikit/UIScreen.h"

void OVBaseCollectionMoreViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    layout_ = New<UICollectionViewFlowLayout>();
    collectionView_ = New<UICollectionView>(root->bounds(), layout_);
    auto self = selfRef<OVBaseCollectionMoreViewController>();
    // Weak references, because the controller holds the collection view and a strong one back
    // would keep both alive.
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Filled in before registration, so that cells are registered and later requested under the
    // same identifier.
    if (cellIdentifier_.empty()) cellIdentifier_ = kDefaultCellIdentifier;
    // With no class named at all, this registers a plain cell. With only the list set it is
    // skipped, so the list must include cellIdentifier_ unless a subclass answers the cell request
    // itself.
    if (!cellClassName_.empty() || cellClassNames_.empty()) registerCellClass(cellClassName_, cellIdentifier_);
    // Names and identifiers pair up by position and the shorter list decides: three names with two
    // identifiers register two cells.
    for (std::size_t i = 0; i < cellClassNames_.size() && i < cellIdentifiers_.size(); ++i) {
        registerCellClass(cellClassNames_[i], cellIdentifiers_[i]);
    }
    root->addSubview(collectionView_);
    controls_.setScrollView(collectionView_);
}

void OVBaseCollectionMoreViewController::registerCellClass(const std::string& className,
                                                          const std::string& identifier) {
    // An empty name goes straight to the plain cell without a log entry; a name that cannot be
    // registered is logged first.
    if (!className.empty() && collectionView_->registerClassNamed(className, identifier)) return;
    // Every item needs a cell: a plain one stands in for a class that is not
    // there (or none named), so that the base's cell request never fails.
    if (!className.empty()) Log::error("list", "no collection cell class " + className + "; a plain cell stands in");
    collectionView_->registerClass<UICollectionViewCell>(identifier);
}

// The base fetches nothing, so it ignores the flag and goes at once to the step that follows a
// load.
void OVBaseCollectionMoreViewController::requestLoad(bool) { afterRequstBeforeReloadData(); }

NSInteger OVBaseCollectionMoreViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UICollectionViewCell> OVBaseCollectionMoreViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    // Covers an identifier emptied after viewDidLoad; the default works only if a cell was
    // registered under it.
    if (cellIdentifier_.empty()) cellIdentifier_ = kDefaultCellIdentifier;
    return collectionView.dequeueReusableCellWithReuseIdentifier(cellIdentifier_, indexPath);
}

void OVBaseCollectionMoreViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                               const NSIndexPath& indexPath) {
    // Deselected at once, so the item does not stay marked after the tap.
    collectionView.deselectItemAtIndexPath(indexPath, true);
}

std::optional<CGSize> OVBaseCollectionMoreViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout&, const NSIndexPath&) {
    // Two columns: a 16:9 picture 10 points narrower than the item, and 40
    // points of text.
    const CGFloat width = (UIScreen::mainScreen()->bounds().width() - 30) * 0.5;
    // On a 320-point screen the width is (320 - 30) / 2 = 145 and the height 135 * 9 / 16 + 40 =
    // 115.9375.
    return CGSize{width, (width - 10) * 9 / 16 + 40};
}

std::optional<UIEdgeInsets> OVBaseCollectionMoreViewController::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // The side insets make up 20 of the 30 points taken off in the item width; change them
    // together or two items may no longer fit in a row.
    return UIEdgeInsets{5, 10, 5, 10};
}

std::optional<CGFloat> OVBaseCollectionMoreViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 10;
}

std::optional<CGFloat> OVBaseCollectionMoreViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // A minimum only: the two items and the side insets leave 10 points, and the flow layout puts
    // that between the columns.
    return 5;
}
