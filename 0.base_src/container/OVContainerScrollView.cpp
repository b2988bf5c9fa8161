/*
 * Sets the view's own scrolling at each touch test: off when the hit view's direct superview is
 * another scroll view.
 */
#include "container/OVContainerScrollView.h"

Ref<UIView> OVContainerScrollView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIScrollView::hitTest(point, event);
    if (hit) {
        auto parent = hit->superview();
        const bool insideInnerScroll = parent && parent.get() != this && std::dynamic_pointer_cast<UIScrollView>(parent);
        setScrollEnabled(!insideInnerScroll);
    }
    return hit;
}
