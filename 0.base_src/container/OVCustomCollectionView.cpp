/*
 * Turns a hit on the collection view itself into null.
 */
#include "container/OVCustomCollectionView.h"

Ref<UIView> OVCustomCollectionView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UICollectionView::hitTest(point, event);
    return hit.get() == this ? nullptr : hit;
}
